// Profit doubling: the tutorial gate, the first activation, the one extension, and what a
// restart infers about it.
#include "game/events/profit2x_system.h"

#include <gtest/gtest.h>

#include "tests/game/events/events_fixture.h"

namespace events_test {
namespace {

using S = eCoolDownStateNow;

TEST_F(EventsTest, ProfitDoublingWaitsForTheUnlockDogeTip) {
  Tips(game::eFeatureTip::Click);
  Profit()->Init();
  app->RunSeconds(30);
  EXPECT_EQ(Profit()->StateNow, S::Unavailable);
  EXPECT_FALSE(Profit()->IsShow());
  Tips(game::eFeatureTip::Click | game::eFeatureTip::UnlockDoge);
  app->Frames(2);
  EXPECT_EQ(Profit()->StateNow, S::Available);
  EXPECT_TRUE(Profit()->IsShow());
}

TEST_F(EventsTest, ProfitDoublingActivatesThenExtendsOnceAfterTheCooldown) {
  Recorder rec;
  Profit()->Init();
  rec.Follow(Profit());
  app->Frames(2);
  ASSERT_EQ(Profit()->StateNow, S::Available);

  Profit()->DoActive();  // no adverts: granted at once
  EXPECT_EQ(Profit()->StateNow, S::Active);
  EXPECT_NEAR(Profit()->EffectTime().SecondsSince(Now()), Values().Profit2XActTime1, 1e-6);
  EXPECT_FALSE(Profit()->IsActiveTwice());
  EXPECT_EQ(Multiple(), 2);
  EXPECT_TRUE(game::GameSystem::IsAnythingActive());
  EXPECT_EQ(Events("WatchAds_Profit2X"), 1);
  EXPECT_EQ(Events("FinishAds_Profit2X"), 1);
  EXPECT_EQ(game::MusicSystem::Instance()->LastSound(), game::SoundName::RewardAdOthers);
  // Hidden during the global cooldown even though it runs; shown (and announced) when it ends.
  EXPECT_FALSE(Profit()->IsShow());
  const size_t heard = rec.changes.size();
  ASSERT_TRUE(RunUntil([] { return Profit()->IsShow(); }, Values().GlobalCDTime + 1));
  app->Frames(2);
  EXPECT_EQ(rec.changes.size(), heard + 1);
  EXPECT_EQ(rec.changes.back().first, S::Active);

  const engine::DateTime end = Profit()->EffectTime();
  Profit()->DoActive();
  EXPECT_EQ(Profit()->EffectTime(), end.AddSeconds(Values().Profit2XActTime2));
  EXPECT_EQ(Profit()->StateNow, S::Active);
  EXPECT_TRUE(Profit()->IsActiveTwice());
  EXPECT_NEAR(Profit()->CDSecond(), Profit()->EffectTime().SecondsSince(Now()), 1e-6);
  // Hidden for the rest of the effect, after the cooldown too; a further request does nothing.
  app->RunSeconds(Values().GlobalCDTime + 1);
  EXPECT_FALSE(Profit()->IsShow());
  const engine::DateTime extended = Profit()->EffectTime();
  Profit()->DoActive();
  EXPECT_EQ(Profit()->EffectTime(), extended);
  EXPECT_EQ(Events("FinishAds_Profit2X"), 2);
}

TEST_F(EventsTest, ARestartWithMoreThanFiveMinutesLeftCountsAsExtended) {
  struct Case {
    double left;
    bool twice;
  } cases[] = {{6 * 60, true}, {4 * 60, false}};
  for (const Case& c : cases) {
    Pd()->SetProfit2XEffectTime(In(c.left));
    game::Profit2XSystem profit;
    profit.Init();
    app->Frames(1);
    EXPECT_EQ(profit.StateNow, S::Active) << c.left;
    EXPECT_EQ(profit.IsActiveTwice(), c.twice) << c.left;
    EXPECT_EQ(profit.IsShow(), !c.twice) << c.left;  // no global cooldown runs
  }
}

}  // namespace
}  // namespace events_test
