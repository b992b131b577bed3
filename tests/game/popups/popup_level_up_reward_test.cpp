#include "game/popups/popup_level_up_reward.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tests/game/city/city_fixture.h"

namespace {

using city_test::CityTest;
using game::BigNumber;
using game::PopupLevelUpReward;

class LevelUpRewardTest : public CityTest {
 protected:
  void SetUp() override {
    CityTest::SetUp();
    network->onLoad = engine::ScriptedAd::OnLoad::Fill;
    game::Singleton<game::AdsSystem>::ResetInstance();
    game::AdsSystem::Instance()->Initialize();
    Vs()->Init();
  }
  // Levels up as the top bar's button does and lets the queue open the popup.
  PopupLevelUpReward* LevelUp() {
    Vs()->DoLevelUp([this](const BigNumber& reward) {
      station->AddToLine(game::eUI::LevelUpReward,
                         {&PopupLevelUpReward::PopShow, {std::any(reward)}});
    });
    t.Frames(2);
    auto* p = game::UIStation::Canvas<PopupLevelUpReward>();
    EXPECT_TRUE(p && p->IsOpen());
    return p;
  }
  int Interstitials() const {
    engine::ScriptedAd* ad = network->Last(engine::AdKind::Interstitial);
    return ad ? ad->showRequests : 0;
  }
};

TEST_F(LevelUpRewardTest, CollectingPaysMoneyWithoutExperienceAndAnInterstitialFromLevelThree) {
  // The new level after the level-up decides.
  for (int from : {1, 2}) {
    SCOPED_TRACE("level " + std::to_string(from + 1));
    Vs()->SetLevel(from);
    Vs()->SetMoney(BigNumber(0));
    const int before = Interstitials();
    PopupLevelUpReward* p = LevelUp();
    const BigNumber reward = p->Reward;
    const BigNumber exp = Vs()->Exp();
    EXPECT_EQ(p->TextReward->text, game::Common::BigNumberString(reward));
    p->Close();
    t.Frames(2);
    EXPECT_EQ(Vs()->Money(), reward);
    EXPECT_EQ(Vs()->Exp(), exp);
    EXPECT_TRUE(game::PreferenceSystem::TempLevelUpReward().IsZero());
    EXPECT_EQ(Interstitials() - before, from + 1 > 2 ? 1 : 0);
    EXPECT_FALSE(p->IsOpen());
    EXPECT_FALSE(station->IsLiningUp(game::eUI::LevelUpReward));
  }
}

TEST_F(LevelUpRewardTest, VideoTriplesTheRewardWithoutAnInterstitial) {
  Vs()->SetLevel(5);
  PopupLevelUpReward* p = LevelUp();
  p->Show(BigNumber(1000));  // a round reward to read
  p->ButtonAds->Press();
  engine::ScriptedAd* ad = network->Last(engine::AdKind::Rewarded);
  ad->Close();  // without the reward the popup stays
  t.Frames(2);
  EXPECT_TRUE(p->IsOpen());
  EXPECT_EQ(Vs()->Money(), BigNumber(0));
  p->ButtonAds->Press();
  ad = network->Last(engine::AdKind::Rewarded);
  ad->EarnReward();
  ad->Close();
  t.Frames(2);
  EXPECT_EQ(Vs()->Money(), BigNumber(3000));
  EXPECT_EQ(Interstitials(), 0);
  EXPECT_FALSE(p->IsOpen());
  EXPECT_TRUE(Sent("WatchAds_LevelUpReward3X"));
  EXPECT_TRUE(Sent("FinishAds_LevelUpReward3X"));
}

// The advert's answer comes one frame after it closed; collecting in that frame (or while the
// video plays) must not pay x1 and drop the x3. A request that ends without the reward gives
// collecting back.
TEST_F(LevelUpRewardTest, CollectWaitsForTheVideosAnswerAndPaysOnce) {
  Vs()->SetLevel(5);
  for (bool rewarded : {true, false}) {
    SCOPED_TRACE(rewarded ? "reward earned" : "closed early");
    Vs()->SetMoney(BigNumber(0));
    PopupLevelUpReward* p = LevelUp();
    p->Show(BigNumber(1000));
    t.RunSeconds(game::GUIBase::kPopupScaleSeconds + 0.1);
    const int interstitials = Interstitials();
    p->ButtonAds->Press();
    engine::ScriptedAd* ad = network->Last(engine::AdKind::Rewarded);
    p->ButtonClose->Press();  // while the video plays
    if (rewarded) ad->EarnReward();
    ad->Close();
    p->ButtonClose->Press();  // in the frame before the answer
    p->EscapeDo();
    EXPECT_EQ(Vs()->Money(), BigNumber(0));
    t.Frames(2);
    if (rewarded) {
      EXPECT_EQ(Vs()->Money(), BigNumber(3000));
      EXPECT_FALSE(p->IsOpen());
    } else {
      EXPECT_EQ(Vs()->Money(), BigNumber(0));
      ASSERT_TRUE(p->IsOpen());
      p->ButtonClose->Press();  // the plain collection works again
      t.Frames(2);
      EXPECT_EQ(Vs()->Money(), BigNumber(1000));
    }
    EXPECT_EQ(Interstitials() - interstitials, rewarded ? 0 : 1);
    EXPECT_TRUE(game::PreferenceSystem::TempLevelUpReward().IsZero());
    EXPECT_FALSE(station->IsLiningUp(game::eUI::LevelUpReward));
  }
}

TEST_F(LevelUpRewardTest, RewardIsPaidOnceAcrossARestart) {
  auto restart = [this] {
    Pd()->Save();
    game::Singleton<game::ValueSystem>::ResetInstance();
    game::Singleton<game::PlayerDataSystem>::ResetInstance();
    Pd()->Load();
    Vs()->Init();
  };
  const BigNumber start = Vs()->Money();
  // Quit with the popup open: the next start pays the pending reward once.
  PopupLevelUpReward* p = LevelUp();
  const BigNumber reward = p->Reward;
  ASSERT_FALSE(reward.IsZero());
  restart();
  p->Hide();  // the popup went with the process
  EXPECT_EQ(Vs()->Money(), start + reward);
  restart();
  EXPECT_EQ(Vs()->Money(), start + reward);

  // Collected before quitting: nothing more at the next start.
  p = LevelUp();
  const BigNumber second = p->Reward;
  p->Close();
  restart();
  EXPECT_EQ(Vs()->Money(), start + reward + second);
}

TEST_F(LevelUpRewardTest, CloseButtonAppearsOnlyOnceScaledIn) {
  PopupLevelUpReward* p = LevelUp();
  EXPECT_FALSE(p->ButtonClose->node()->ActiveSelf());
  t.RunSeconds(game::GUIBase::kPopupScaleSeconds + 0.1);
  EXPECT_TRUE(p->ButtonClose->node()->ActiveSelf());
}

}  // namespace
