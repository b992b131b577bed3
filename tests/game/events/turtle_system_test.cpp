// The turtle: its tutorial gate, the weighted gift draw, what each gift grants, and the decline.
#include "game/events/turtle_system.h"

#include <gtest/gtest.h>

#include <map>

#include "game/track/turtle_run.h"
#include "tests/game/events/events_fixture.h"

namespace events_test {
namespace {

using game::eRewardStyle;
using S = eCoolDownStateNow;

// Each gift owns a run of draws as long as its weight, laid end to end in table order. Turtle2X_1
// takes 0 to 999 and Turtle2X_2 the next 600 draws, 1000 to 1599, so changing one weight shifts
// every range after it. Turtle10X_3 and OfflineProfit_3 have no range because their weight is 0.
TEST_F(EventsTest, TheGiftDrawFollowsTheWeightsInTableOrder) {
  const game::TurtleSystem& t = *Turtle();
  ASSERT_EQ(t.TotalWeight(), 10000);
  struct Range {
    int from, to;
    eRewardStyle gift;
  } ranges[] = {
      {0, 999, eRewardStyle::Turtle2X_1},          {1000, 1599, eRewardStyle::Turtle2X_2},
      {1600, 1899, eRewardStyle::Turtle2X_3},      {1900, 2149, eRewardStyle::Turtle10X_1},
      {2150, 2349, eRewardStyle::Turtle10X_2},     {2350, 2499, eRewardStyle::Turtle50X_1},
      {2500, 2599, eRewardStyle::Turtle50X_2},     {2600, 2649, eRewardStyle::Turtle50X_3},
      {2650, 6649, eRewardStyle::DogeProfit_1},    {6650, 8849, eRewardStyle::DogeProfit_2},
      {8850, 9649, eRewardStyle::DogeProfit_3},    {9650, 9949, eRewardStyle::OfflineProfit_1},
      {9950, 9999, eRewardStyle::OfflineProfit_2},
  };
  // Walks all 10,000 draws, so both edges of each range are checked and a gap or overlap of a
  // single draw fails.
  for (const Range& r : ranges)
    for (int a = r.from; a <= r.to; ++a) ASSERT_EQ(t.GiftForDraw(a), r.gift) << a;
  // Valid draws stop at total weight minus one; the total itself falls past the last range and
  // gives no gift.
  EXPECT_EQ(t.GiftForDraw(10000), eRewardStyle::None);
  // Drawn gifts come from the table, never the two of weight 0.
  std::map<eRewardStyle, int> seen;
  for (int i = 0; i < 2000; ++i) ++seen[t.GetRandomGift()];
  // The zero checks use count() because operator[] would insert the very gift being looked for.
  EXPECT_EQ(seen.count(eRewardStyle::Turtle10X_3), 0u);
  EXPECT_EQ(seen.count(eRewardStyle::OfflineProfit_3), 0u);
  EXPECT_EQ(seen.count(eRewardStyle::None), 0u);
  EXPECT_GT(seen[eRewardStyle::DogeProfit_1], 0);
}

TEST_F(EventsTest, NoTurtleComesBeforeTheClickTip) {
  // With no tip done, 90 s of frames outlast a whole 60 s rest, yet the countdown must still read
  // exactly 60. The rest is held at its start, not run down and then blocked at the end.
  Tips(game::eFeatureTip::None);
  Turtle()->Init();
  app->RunSeconds(90);
  EXPECT_EQ(Turtle()->StateNow, S::Unavailable);
  EXPECT_EQ(Turtle()->Turtle(), nullptr);
  EXPECT_DOUBLE_EQ(Turtle()->CDSecond(), 60);
  Tips(game::eFeatureTip::Click);
  // Once the tip is done the full 60 s still has to pass, so the limit is that rest plus 1 s of
  // slack.
  ASSERT_TRUE(RunUntilState(Turtle(), S::Available, 61));
  EXPECT_NE(Turtle()->Turtle(), nullptr);
  // Untapped, it leaves when the offer runs out.
  ASSERT_TRUE(RunUntilState(Turtle(), S::Unavailable, Values().TurtleAvailableTime + 1));
  EXPECT_EQ(Turtle()->Turtle(), nullptr);
}

TEST_F(EventsTest, BoostGiftsAddUpAndASecondGiftOfASizeAddsItsTime) {
  InitAll();
  game::TurtleSystem* t = Turtle();
  // Setting the gift by hand bypasses the random draw, so the reward callback grants a known one.
  t->TurtleGiftNow = eRewardStyle::Turtle2X_1;
  t->AdsActCallBack();
  // The reward splits in two: the turtle event goes to the global cooldown while the boost system
  // for the gift's size becomes Active.
  EXPECT_EQ(t->StateNow, S::GCD);
  EXPECT_EQ(t->Turtle2XSystem()->StateNow, S::Active);
  EXPECT_NEAR(t->Turtle2XSystem()->EffectTime().SecondsSince(Now()), Values().Turtle2XActTime1,
              1e-6);
  EXPECT_EQ(Multiple(), 2);
  EXPECT_EQ(Events("WatchAds_Turtle2X"), 1);
  EXPECT_EQ(Events("FinishAds_Turtle2X"), 1);
  EXPECT_EQ(game::MusicSystem::Instance()->LastSound(), game::SoundName::RewardAdOthers);

  t->TurtleGiftNow = eRewardStyle::Turtle50X_2;
  t->AdsActCallBack();
  // Boosts of different sizes are summed, not multiplied: 2 + 50 gives 52, where a product would
  // give 100.
  EXPECT_EQ(t->TurtleProfitMultiple(), 52);
  EXPECT_EQ(Multiple(), 52);

  // x10 running with 100 s left, then another x10.
  Pd()->SetTurtle10XEffectTime(In(100));
  t->Turtle10XSystem()->SetState(S::Unavailable);  // picks up the saved end: Active
  ASSERT_EQ(t->Turtle10XSystem()->StateNow, S::Active);
  t->TurtleGiftNow = eRewardStyle::Turtle10X_1;
  t->AdsActCallBack();
  // A second gift of the same size extends the running end time instead of restarting it from now,
  // so the 100 s left are kept. The countdown checked next has to move with the saved end.
  EXPECT_NEAR(t->Turtle10XSystem()->EffectTime().SecondsSince(Now()),
              100 + Values().Turtle10XActTime1, 1e-6);
  EXPECT_NEAR(t->Turtle10XSystem()->CDSecond(), 100 + Values().Turtle10XActTime1, 1e-6);
  // All three sizes now run together: 2 + 10 + 50 = 62.
  EXPECT_EQ(t->TurtleProfitMultiple(), 62);
  EXPECT_TRUE(game::GameSystem::IsAnythingActive());
}

TEST_F(EventsTest, MoneyGiftsPayMinutesOfIncomeAtTheTapsMultiple) {
  InitAll();
  // The saved end time alone raises the multiple to 2, without a frame or a state change. The
  // prices below depend on it.
  Pd()->SetProfit2XEffectTime(In(100));
  ASSERT_EQ(Multiple(), 2);
  const game::BigNumber base = game::ValueSystem::Instance()->GetRewardBase(1);
  ASSERT_GT(base, game::BigNumber(0));
  // DogeProfit gifts pay 10, 15 or 20 minutes of base income times the current multiple, while
  // OfflineProfit gifts pay 60 or 1440 minutes without it. With a base of 7, DogeProfit_1 pays 7 x
  // 2 x 10 = 140 and OfflineProfit_1 pays 7 x 60 = 420.
  struct Case {
    eRewardStyle gift;
    game::BigNumber pay;
  } cases[] = {
      {eRewardStyle::DogeProfit_1, base * 2 * 10},
      {eRewardStyle::DogeProfit_2, base * 2 * 15},
      {eRewardStyle::DogeProfit_3, base * 2 * 20},
      {eRewardStyle::OfflineProfit_1, base * 60},
      {eRewardStyle::OfflineProfit_2, base * 1440},
      {eRewardStyle::OfflineProfit_3, 0},
      {eRewardStyle::Turtle2X_1, 0},
  };
  for (const Case& c : cases) {
    game::TurtleSystem* t = Turtle();
    t->TurtleGiftNow = c.gift;
    // The price is fixed here, before the reward callback pays it, and is rounded down to whole
    // money.
    t->SetProfitNow();
    EXPECT_EQ(t->TurtleProfitNow, c.pay.Floor()) << static_cast<int>(c.gift);
    const game::BigNumber money = game::ValueSystem::Instance()->Money();
    // A boost gift is only priced, at 0; granting it plays the RewardAdOthers sound, not the money
    // sound expected below.
    if (c.gift == eRewardStyle::Turtle2X_1) continue;
    t->AdsActCallBack();
    EXPECT_EQ(game::ValueSystem::Instance()->Money(), money + c.pay.Floor());
    EXPECT_EQ(game::MusicSystem::Instance()->LastSound(), game::SoundName::RewardAdMoney);
  }
}

TEST_F(EventsTest, TappingTheTurtleAsksAndClosingThePopupRestsWithoutACooldown) {
  InitAll();
  // Entering Available puts the turtle on the track at once, with no frame needed.
  Turtle()->SetState(S::Available);
  ASSERT_NE(Turtle()->Turtle(), nullptr);
  // Asking takes the turtle off the track and leaves a gift chosen, before any popup is on screen.
  Turtle()->DoAsk();
  EXPECT_EQ(Turtle()->StateNow, S::Asking);
  EXPECT_EQ(Turtle()->Turtle(), nullptr);
  EXPECT_NE(Turtle()->TurtleGiftNow, eRewardStyle::None);
  game::PopupAdsReward* popup = ShownPopup();
  ASSERT_NE(popup, nullptr);
  popup->Close();
  // Declining goes straight to the rest. Only a granted reward starts the global cooldown, so the
  // other events are not held back.
  EXPECT_EQ(Turtle()->StateNow, S::Unavailable);
  EXPECT_FALSE(Turtle()->IsCD());

  // Asked again and watched: the gift is applied and the cooldown starts.
  Turtle()->SetState(S::Available);
  Turtle()->DoAsk();
  popup = ShownPopup();
  ASSERT_NE(popup, nullptr);
  // The fixture has adverts removed, so accepting grants the gift without playing one.
  popup->Ads();
  app->Frames(2);
  EXPECT_EQ(Turtle()->StateNow, S::GCD);
  EXPECT_TRUE(Turtle()->IsCD());
}

}  // namespace
}  // namespace events_test
