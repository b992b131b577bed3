// The cat and unicorn: the full cycle through the ad-reward popup, declining, an advert that
// pays nothing, the twin rule, the tutorial gate and the runner brought back on a restart.
#include "game/events/animal_event_system.h"

#include <gtest/gtest.h>

#include "game/track/cat_run.h"
#include "game/track/unicorn_run.h"
#include "tests/game/events/events_fixture.h"

namespace events_test {
namespace {

using S = eCoolDownStateNow;

TEST_F(EventsTest, TheCatAsksThroughThePopupAndAWatchedAdvertStartsItsEffect) {
  Recorder rec;
  InitAll();
  rec.Follow(Cat());
  Cat()->SetState(S::Available);
  Cat()->DoAsk();
  EXPECT_EQ(Cat()->StateNow, S::Asking);
  game::PopupAdsReward* popup = ShownPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->GroupCatUnicorn->ActiveSelf());
  popup->Ads();
  EXPECT_EQ(Cat()->StateNow, S::Active);
  EXPECT_NEAR(Cat()->EffectTime().SecondsSince(Now()), Values().CatActTime, 1e-6);
  EXPECT_TRUE(Cat()->IsCD());
  EXPECT_NE(Cat()->Runner(), nullptr);
  EXPECT_EQ(Events("WatchAds_Cat"), 1);
  EXPECT_EQ(Events("FinishAds_Cat"), 1);
  EXPECT_EQ(game::MusicSystem::Instance()->LastSound(), game::SoundName::RewardAdOthers);
  // The cat's effect is no profit boost.
  EXPECT_FALSE(game::GameSystem::IsAnythingActive());
  EXPECT_EQ(Multiple(), 1);

  // When the effect ends the cooldown it started still runs (it is the longer): the cat waits
  // it out, then rests.
  ASSERT_LT(Values().CatActTime, Values().GlobalCDTime);
  ASSERT_TRUE(RunUntil([] { return Cat()->StateNow != S::Active; }, Values().CatActTime + 1));
  EXPECT_EQ(Cat()->Runner(), nullptr);
  ASSERT_TRUE(RunUntilState(Cat(), S::Unavailable, Values().GlobalCDTime));
  EXPECT_EQ(rec.Of<game::CatSystem>(),
            (std::vector<S>{S::Available, S::Asking, S::Active, S::GCD, S::Unavailable}));
}

TEST_F(EventsTest, DecliningTheUnicornRestsItWithoutACooldown) {
  InitAll();
  game::PopupAdsReward* popup = OfferAndAsk(Unicorn());
  ASSERT_NE(popup, nullptr);
  popup->Close();
  EXPECT_EQ(Unicorn()->StateNow, S::Unavailable);
  EXPECT_FALSE(Unicorn()->IsCD());
  EXPECT_EQ(Events("WatchAds_Unicorn"), 0);
}

TEST_F(EventsTest, AnAdvertWithoutRewardSendsTheAskingEventBackToRest) {
  game::PreferenceSystem::SetIsRemoveAds(false);  // the scripted network never fills
  InitAll();
  game::PopupAdsReward* popup = OfferAndAsk(Cat());
  ASSERT_NE(popup, nullptr);
  popup->Ads();
  EXPECT_EQ(Cat()->StateNow, S::Asking);
  ASSERT_TRUE(RunUntilState(Cat(), S::Unavailable, 7));
  EXPECT_FALSE(Cat()->IsAct());
  EXPECT_FALSE(Cat()->IsCD());
  EXPECT_EQ(Events("FinishAds_Cat"), 0);
}

// The queue keeps one offer at a time: a second asking event is dropped, and an offer held
// back by another popup waits at most its window. Either goes back to rest, as a decline does;
// an offer on screen waits for the player however long that takes.
TEST_F(EventsTest, AnOfferTheQueueDropsOrHoldsBackSendsItsEventBackToRest) {
  InitAll();
  Cat()->SetState(S::Available);
  Unicorn()->SetState(S::Available);  // the twin rule only keeps them from both being offered
  Cat()->DoAsk();
  Unicorn()->DoAsk();  // before the cat's offer shows
  EXPECT_EQ(Unicorn()->StateNow, S::Unavailable);
  game::PopupAdsReward* popup = ShownPopup();
  ASSERT_NE(popup, nullptr);
  app->RunSeconds(game::CDStateAsking::OFFER_WINDOW + 5);
  EXPECT_EQ(Cat()->StateNow, S::Asking);
  EXPECT_TRUE(popup->IsOpen());
  popup->Close();

  // Another popup holds the queue (it never releases it).
  ASSERT_TRUE(station->AddToLine(game::eUI::Option, {[](const std::vector<std::any>&) {}, {}}));
  app->Frames(2);
  Cat()->SetState(S::Available);
  Cat()->DoAsk();
  EXPECT_TRUE(station->IsLiningUp(game::eUI::AdsReward));
  app->RunSeconds(game::CDStateAsking::OFFER_WINDOW - 1);
  EXPECT_EQ(Cat()->StateNow, S::Asking);
  app->RunSeconds(2);
  EXPECT_EQ(Cat()->StateNow, S::Unavailable);
  EXPECT_FALSE(station->IsLiningUp(game::eUI::AdsReward));  // withdrawn: it shows no stale offer
  station->RemoveAction(game::eUI::Option);
  app->Frames(2);
  EXPECT_FALSE(popup->IsOpen());
}

TEST_F(EventsTest, TheUnicornsAdvertSendsTheOfferedCatToTheCooldown) {
  InitAll();
  Cat()->SetState(S::Available);
  Unicorn()->AdsActCallBack();
  EXPECT_EQ(Unicorn()->StateNow, S::Active);
  EXPECT_NE(Unicorn()->Runner(), nullptr);
  app->Frames(1);
  EXPECT_EQ(Cat()->StateNow, S::GCD);
  EXPECT_EQ(Events("FinishAds_Unicorn"), 1);
}

TEST_F(EventsTest, TheTwinsAreNeverOfferedTogether) {
  InitAll();
  app->Frames(1);
  ASSERT_EQ(Unicorn()->StateNow, S::Unavailable);
  app->RunSeconds(20);
  const double unicornLeft = Unicorn()->CDSecond();
  Cat()->SetState(S::Available);
  // The unicorn's rest starts over (a fresh 30 to 60 s, not what was left).
  EXPECT_GE(Unicorn()->CDSecond(), 30);
  EXPECT_NE(Unicorn()->CDSecond(), unicornLeft);
  // Its rest ending while the cat is offered: it rests again.
  Unicorn()->SetState(S::Available);
  EXPECT_EQ(Unicorn()->StateNow, S::Unavailable);
  EXPECT_EQ(Cat()->StateNow, S::Available);
}

TEST_F(EventsTest, NeitherAnimalIsOfferedBeforeTheUnlockDogeTip) {
  Tips(game::eFeatureTip::Click);
  InitAll();
  app->RunSeconds(100);
  EXPECT_EQ(Cat()->StateNow, S::Unavailable);
  EXPECT_EQ(Unicorn()->StateNow, S::Unavailable);
  EXPECT_DOUBLE_EQ(Cat()->CDSecond(), 60);
  Tips(game::eFeatureTip::Click | game::eFeatureTip::UnlockDoge);
  ASSERT_TRUE(RunUntil(
      [] { return Cat()->StateNow == S::Available || Unicorn()->StateNow == S::Available; }, 61));
}

TEST_F(EventsTest, ARestartBringsTheRunnerBackOnlyWithASecondOrMoreLeft) {
  struct Case {
    double left;
    bool runner;
  } cases[] = {{20, true}, {0.5, false}};
  for (const Case& c : cases) {
    Pd()->SetSpeedUpEffectTime(In(c.left));
    Pd()->SetProfit4XEffectTime(In(c.left));
    game::CatSystem cat;
    game::UnicornSystem unicorn;
    cat.Init();
    unicorn.Init();
    EXPECT_EQ(cat.StateNow, S::Active) << c.left;
    EXPECT_EQ(unicorn.StateNow, S::Active) << c.left;
    EXPECT_EQ(cat.Runner() != nullptr, c.runner) << c.left;
    EXPECT_EQ(unicorn.Runner() != nullptr, c.runner) << c.left;
    cat.SetState(S::Unavailable);  // still running: stays Active
    EXPECT_EQ(cat.StateNow, S::Active);
    ASSERT_TRUE(RunUntilState(&cat, S::Unavailable, c.left + 1)) << c.left;
    EXPECT_EQ(cat.Runner(), nullptr);
    ASSERT_TRUE(RunUntilState(&unicorn, S::Unavailable, 1)) << c.left;
    EXPECT_EQ(unicorn.Runner(), nullptr);
  }
}

}  // namespace
}  // namespace events_test
