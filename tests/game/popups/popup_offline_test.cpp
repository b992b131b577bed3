/*
 * Offers offline earnings through the popup queue and checks each way the offer can end:
 * collecting, the back key, a watched advert, an abandoned advert and an amount of nothing. The
 * offer travels from the queue into PopShow, a button or key settles it, and money, popup state
 * and queue entry are then compared. The first tests script the advert by hand; the last two put
 * the real provider in its place, chosen by the game options, and let the clock do the rest.
 */
#include "game/popups/popup_offline.h"

#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "engine/core/platform.h"
#include "engine/device/local_ad_provider.h"
#include "tests/game/popups/popup_fixture.h"

using engine::AdKind;
using game::BigNumber;
using game::eUI;
using game::PopupOffline;

namespace popup_test {
namespace {

class PopupOfflineTest : public PopupTest {
 protected:
  // Offers `amount` through the popup queue, as the offline earnings do.
  PopupOffline* Offer(std::vector<std::any> parameters) {
    // A queue entry is a callable plus its parameters. The amount travels inside std::any, so it
    // is wrapped as a BigNumber here.
    Queue(eUI::Offline, {[](const std::vector<std::any>& p) { PopupOffline::PopShow(p); },
                         std::move(parameters)});
    return static_cast<PopupOffline*>(game::UIStation::Get(eUI::Offline));
  }
  // Being closed and having left the queue are separate states, so tests check this beside IsOpen.
  bool Released() const { return !station->IsLiningUp(eUI::Offline); }
  bool Sent(const std::string& event) const {
    for (auto& e : analytics->events)
      if (e == event) return true;
    return false;
  }
};

TEST_F(PopupOfflineTest, OffersTheAmountAndHidesCollectForThreeSeconds) {
  PopupOffline* p = Offer({BigNumber(148080)});
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->IsOpen());
  EXPECT_EQ(p->Profit, BigNumber(148080));
  // 148080 is 148.08 thousand. The text cuts after one decimal instead of rounding, which would
  // give 148.1K.
  EXPECT_EQ(p->TextProfit->text, "148.0K");
  EXPECT_FALSE(p->ButtonGet->node()->ActiveSelf());
  t.RunSeconds(2.9);
  EXPECT_FALSE(p->ButtonGet->node()->ActiveSelf());
  // 2.9 and 0.15 add up to 3.05 seconds, just past the three during which the button is hidden.
  t.RunSeconds(0.15);
  EXPECT_TRUE(p->ButtonGet->node()->ActiveSelf());

  p->ButtonGet->Press();
  EXPECT_EQ(Money(), BigNumber(148080));
  EXPECT_EQ(Exp(), BigNumber(148080));  // earnings count as experience too
  EXPECT_EQ(LastSound(), game::SoundName::AddMoney);
  EXPECT_FALSE(p->IsOpen());
  EXPECT_TRUE(Released());
}

TEST_F(PopupOfflineTest, BackKeyCollectsAtOnce) {
  PopupOffline* p = Offer({BigNumber(1234)});
  // The collect button is still hidden here, so the key press below shows that the back key does
  // not wait for it.
  ASSERT_FALSE(p->ButtonGet->node()->ActiveSelf());
  engine::PlatformEvent key;
  key.type = engine::PlatformEvent::Type::KeyDown;
  key.key = engine::Key::Escape;
  t.platform().Push(key);
  t.Frames(1);
  EXPECT_EQ(Money(), BigNumber(1234));
  EXPECT_FALSE(p->IsOpen());
  EXPECT_TRUE(Released());
}

TEST_F(PopupOfflineTest, AdvertPaysTwiceTheAmountWithTheCoinEffect) {
  // The load has to finish before the press; the advert is then ready and is requested at once,
  // with no frame in between.
  network->Last(AdKind::Rewarded)->FinishLoad();
  PopupOffline* p = Offer({BigNumber(148080)});
  p->ButtonDouble->Press();
  EXPECT_EQ(LastSound(), game::SoundName::ButtonYes);
  EXPECT_TRUE(Sent("WatchAds_Offline3X"));
  engine::ScriptedAd* ad = network->Last(AdKind::Rewarded);
  ASSERT_EQ(ad->showRequests, 1);
  ad->EarnReward();
  ad->Close();
  // The reward is earned and the advert closed, yet nothing has happened to the popup: the payout
  // comes with the next frame.
  EXPECT_TRUE(p->IsOpen());
  t.Frames(1);
  EXPECT_EQ(Money(), BigNumber(296160));  // twice in total, not three times
  EXPECT_TRUE(Sent("FinishAds_Offline3X"));
  EXPECT_EQ(LastSound(), game::SoundName::RewardAdMoney);
  EXPECT_FALSE(p->IsOpen());
  EXPECT_TRUE(Released());
}

TEST_F(PopupOfflineTest, UnfinishedAdvertPaysNothingAndCollectStillPays) {
  network->Last(AdKind::Rewarded)->FinishLoad();
  PopupOffline* p = Offer({BigNumber(500)});
  p->ButtonDouble->Press();
  // Closing without EarnReward is how the script plays an advert that was left early.
  network->Last(AdKind::Rewarded)->Close();  // before the reward
  t.Frames(2);
  EXPECT_EQ(Money(), BigNumber(0));
  EXPECT_TRUE(p->IsOpen());
  t.RunSeconds(3.1);
  p->ButtonGet->Press();
  EXPECT_EQ(Money(), BigNumber(500));
}

TEST_F(PopupOfflineTest, CollectingWhileTheAdvertPlaysPaysOnce) {
  network->Last(AdKind::Rewarded)->FinishLoad();
  PopupOffline* p = Offer({BigNumber(500)});
  p->ButtonDouble->Press();
  // The back key pays the 500 straight away. The reward that arrives afterwards must add nothing,
  // or the total would be 1500.
  p->EscapeDo();  // the back key while the advert is on screen
  engine::ScriptedAd* ad = network->Last(AdKind::Rewarded);
  ad->EarnReward();
  ad->Close();
  t.Frames(2);
  EXPECT_EQ(Money(), BigNumber(500));
}

TEST_F(PopupOfflineTest, NothingToPayClosesAtOnce) {
  // A missing amount and an amount of zero are handled alike: the popup ends up closed and its
  // queue entry is gone.
  for (std::vector<std::any> parameters : {std::vector<std::any>{}, {BigNumber(0)}}) {
    PopupOffline* p = Offer(parameters);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->IsOpen());
    EXPECT_TRUE(Released());
  }
  EXPECT_EQ(Money(), BigNumber(0));
}

// The whole path on the desktop's own advert network: the card counts down, the automated
// player closes it once watched, and the reward arrives one frame later.
TEST_F(PopupOfflineTest, LocalNetworkPaysTwiceWhenWatchedToTheEnd) {
  // The fixture's scripted network is dropped here. The options are set before Initialize, and the
  // cast further down confirms that the local provider is now in use.
  game::Singleton<game::AdsSystem>::ResetInstance();
  engine::Device::SetAds(nullptr);
  game::GameOptions::Get().ads = "ok";
  game::GameOptions::Get().autoplay = true;
  game::AdsSystem::Instance()->Initialize();
  auto* local = dynamic_cast<engine::LocalAdProvider*>(&engine::Device::Ads());
  ASSERT_NE(local, nullptr);
  t.RunSeconds(local->Settings().loadDelaySeconds + 0.1);

  PopupOffline* p = Offer({BigNumber(1000)});
  p->ButtonDouble->Press();
  ASSERT_TRUE(local->IsShowing());
  // Half a second before the end nothing is paid. The next full second passes the end by half a
  // second, which leaves time for the automatic close and the reward one frame later.
  t.RunSeconds(local->Settings().rewardedSeconds - 0.5);
  EXPECT_EQ(Money(), BigNumber(0));
  t.RunSeconds(1.0);
  EXPECT_FALSE(local->IsShowing());
  EXPECT_EQ(Money(), BigNumber(2000));
  EXPECT_FALSE(p->IsOpen());
}

TEST_F(PopupOfflineTest, NeverLoadingNetworkGivesUpAndGrantsNothing) {
  game::Singleton<game::AdsSystem>::ResetInstance();
  engine::Device::SetAds(nullptr);
  game::GameOptions::Get().ads = "never";
  game::AdsSystem::Instance()->Initialize();
  PopupOffline* p = Offer({BigNumber(1000)});
  p->ButtonDouble->Press();
  auto* loading = game::UIStation::Get(eUI::Loading);
  ASSERT_NE(loading, nullptr);
  EXPECT_TRUE(loading->IsOpen());
  // The wait is still on after 5.0 seconds and over by 5.2, which pins the time limit between the
  // two.
  t.RunSeconds(5.0);
  EXPECT_TRUE(loading->IsOpen());
  t.RunSeconds(0.2);
  EXPECT_FALSE(loading->IsOpen());
  EXPECT_FALSE(game::AdsSystem::Instance()->IsShowRewardVideo);
  EXPECT_EQ(Money(), BigNumber(0));
  EXPECT_TRUE(p->IsOpen());  // the player may still collect, or try again
}

}  // namespace
}  // namespace popup_test
