/*
 * Plays a rewarded advert through its on-screen card. The provider owns the card: showing the ad
 * opens it, passing time changes its countdown text, and its button closes the ad. Loading has to
 * finish before Show, and with no delay set one frame is enough.
 */
#include "engine/device/ad_card.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "tests/support/test_app.h"

using namespace engine;
using testing_support::TestApp;

TEST(AdCard, CoversTheScreenCountsDownAndItsButtonCloses) {
  TestApp t(0.25);
  LocalAdSettings s;
  s.loadDelaySeconds = 0;
  s.rewardedSeconds = 3;
  LocalAdProvider provider(s);
  auto card = std::make_unique<AdCard>(
      AdCard::Look{engine::Sprite("ui", "AdCard"), engine::Sprite("icon", "Close"), "T", "t", "b"});
  // Taken before the move below, which leaves card empty; the provider then owns the object.
  AdCard* view = card.get();
  provider.SetCardPresenter(std::move(card));
  auto ad = provider.CreateRewarded("unit");
  bool rewarded = false, closed = false;
  ad->events.userEarnedReward = [&] { rewarded = true; };
  ad->events.closed = [&] { closed = true; };
  ad->Load();
  t.Frames(1);
  ad->Show();
  ASSERT_NE(view->Root(), nullptr);
  auto* canvas = view->Root()->GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder, AdCard::kSortingOrder);
  EXPECT_EQ(view->CountdownText()->text, "Reward in 3");
  t.RunSeconds(1.0);
  EXPECT_EQ(view->CountdownText()->text, "Reward in 2");
  t.RunSeconds(2.0);
  EXPECT_TRUE(rewarded);
  EXPECT_EQ(view->CountdownText()->text, "Reward earned!");
  view->CloseButton()->Press();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(provider.IsShowing());
  // The ad counts as closed right after the press, but Root() is checked only once another frame
  // has run.
  t.Frames(1);
  EXPECT_EQ(view->Root(), nullptr);
}
