/*
 * Starts the pooled level-up effect twice, 0.3 s apart, and checks that the two run as separate
 * objects, each switched off by its own timer and then left waiting in the pool.
 */
#include "game/track/track_levelup.h"

#include <gtest/gtest.h>

#include "engine/render/animator.h"
#include "tests/game/track/track_fixture.h"

namespace track_test {
namespace {

using TrackLevelupTest = TrackTest;

TEST_F(TrackLevelupTest, TwoQuickUpgradesPlayTwoEffectsEachClosedAfterItsOwnTime) {
  game::TrackLevelup* fx[2] = {};
  double started[2] = {}, closed[2] = {-1, -1};
  for (int i = 0; i < 2; ++i) {
    if (i == 1) app->RunSeconds(0.3);
    fx[i] = Pool()->Get<game::TrackLevelup>(game::eBundle::game, "TrackLevelup", nullptr);
    ASSERT_NE(fx[i], nullptr);
    fx[i]->Play({0, 26, 0});
    started[i] = engine::Time::TimeSinceStart();
    EXPECT_EQ(fx[i]->animator->CurrentClipName(), "LevelUPSpeed");
    EXPECT_EQ(fx[i]->node()->Position().y, 26.f);
  }
  ASSERT_NE(fx[0], fx[1]);
  // Closings are polled once per frame, hence the 1/60 s tolerance below; -1 marks an effect not
  // yet seen inactive, so later frames cannot overwrite its time.
  while (engine::Time::TimeSinceStart() < 2) {
    app->Frames(1);
    for (int i = 0; i < 2; ++i)
      if (closed[i] < 0 && !fx[i]->node()->ActiveSelf()) closed[i] = engine::Time::TimeSinceStart();
  }
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(closed[i] - started[i], 0.86, 1.0 / 60) << i;
  EXPECT_EQ(Pool()->WaitingCount("TrackLevelup"), 2u);
}

}  // namespace
}  // namespace track_test
