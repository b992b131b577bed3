/*
 * Pays a level-up reward, plain or tripled, and makes sure one showing pays no more than once.
 * PopShow unpacks the amount and Show stores it in Reward and resets both flags. From there either
 * Close pays at once, or Ads requests a video and AdsCallBack pays when it has been earned. paid_
 * stops a second payment, and waitingForVideo_ holds back both buttons while a request is open.
 * Both ways pay through Pay and end in Hide, which removes the queue's entry.
 */
#include "game/popups/popup_level_up_reward.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/audio/music_system.h"
#include "game/base/common.h"
#include "game/base/game_session.h"
#include "game/data/localization_table.h"
#include "game/data/pool_system.h"
#include "game/economy/value_system.h"
#include "game/save/player_data_system.h"
#include "game/save/preference_system.h"
#include "game/services/ads_system.h"
#include "game/services/analytics_system.h"
#include "game/ui/popup_widgets.h"
#include "game/ui/ui_station.h"

namespace game {

namespace {

void RemoveEntry() {
  if (UIStation* station = UIStation::Instance()) station->RemoveAction(eUI::LevelUpReward);
}

// Pays a reward: the money reaches the saved game before the pending reward is cleared, so a
// crash in between can at worst pay it again at the next start, never lose it.
void Pay(const BigNumber& amount) {
  ValueSystem::Instance()->AddMoneyNoExp(amount);
  PlayerDataSystem::Instance()->Save();
  PreferenceSystem::SetTempLevelUpReward(BigNumber(0));
}

}  // namespace

void PopupLevelUpReward::PopShow(const std::vector<std::any>& parameters) {
  if (parameters.empty()) {
    RemoveEntry();
    return;
  }
  // The type must match exactly: any_cast gives null for an int or a string, even one that holds a
  // number.
  const auto* reward = std::any_cast<BigNumber>(&parameters[0]);
  if (!reward) {
    engine::Log::Error("PopupLevelUpReward.PopShow: the first parameter is not an amount");
    RemoveEntry();
    return;
  }
  PopupShow(*reward);
}

void PopupLevelUpReward::PopupShow(const BigNumber& reward) {
  PopupLevelUpReward* popup = UIStation::Canvas<PopupLevelUpReward>();
  if (!popup) {
    RemoveEntry();
    return;
  }
  popup->Show(reward);
}

void PopupLevelUpReward::Awake() {
  GUIBase::Awake();
  engine::Node* n = node();
  if (!PanelPopupGroup) PanelPopupGroup = n->Find("PanelPopupGroup");
  if (!TextReward) TextReward = UIStation::Find<engine::Text>(n, "PanelPopupGroup/TextReward");
  if (!ButtonAds) ButtonAds = UIStation::Find<engine::Button>(n, "PanelPopupGroup/ButtonAds");
  if (!ButtonClose) ButtonClose = UIStation::Find<engine::Button>(n, "PanelPopupGroup/ButtonClose");
}

// The listeners are added once and hold the popup weakly, so a late click on a popup that is gone
// does nothing.
void PopupLevelUpReward::Start() {
  engine::Weak<PopupLevelUpReward> self(this);
  if (ButtonAds)
    ButtonAds->onClick.AddListener([self] {
      if (PopupLevelUpReward* p = self.Get()) p->Ads();
    });
  if (ButtonClose)
    ButtonClose->onClick.AddListener([self] {
      if (PopupLevelUpReward* p = self.Get()) p->Close();
    });
  if (TextReward) TextReward->font = LocalizationTable::DefaultFont;
}

void PopupLevelUpReward::Show(const BigNumber& reward) {
  Reward = reward;
  // Arms the popup for this reward. paid_ starts out true, so before the first Show a Close would
  // only hide and pay nothing.
  paid_ = false;
  waitingForVideo_ = false;
  if (TextReward) TextReward->text = Common::BigNumberString(reward);
  // The line with the level is optional: without a TextContent node it is skipped. At level 5 the
  // fallback text reads "Lv. 5".
  if (engine::Node* content = PanelPopupGroup ? PanelPopupGroup->Find("TextContent") : nullptr)
    if (auto* t = content->GetComponent<engine::Text>())
      t->text = Common::Format(PopupWidgets::LocalizedOr("LevelUp_Content", "Lv. {0}"),
                               {std::to_string(ValueSystem::Instance()->Level())});
  GUIBase::Show();
  engine::Node* closeNode = ButtonClose ? ButtonClose->node() : nullptr;
  // Hidden until the scaling ends, so the reward cannot be collected by a stray tap on this button
  // during the opening.
  if (closeNode) closeNode->SetActive(false);
  engine::Weak<engine::Node> weakClose(closeNode);
  ShowPopupScale(PanelPopupGroup, [weakClose] {
    if (engine::Node* c = weakClose.Get()) c->SetActive(true);
  });
}

void PopupLevelUpReward::Close() {
  // Between the advert's close and its delayed answer the popup is live again; collecting then
  // would pay x1 and drop the x3 that is on its way.
  if (waitingForVideo_) return;
  if (paid_) {
    Hide();
    return;
  }
  // Set before the payment and the advert, so that a further call made meanwhile finds the reward
  // already paid.
  paid_ = true;
  MusicSystem::Instance()->PlaySound(SoundName::AddMoney);
  Pay(Reward);
  // From level 3 on an interstitial follows. It is requested after Pay, so the money is already
  // saved when the advert starts.
  if (ValueSystem::Instance()->Level() > 2)
    AdsSystem::Instance()->ShowInterstitial(AdsInterstitialCallBack());
  Hide();
}

void PopupLevelUpReward::Ads() {
  // A second tap must not start a second request, nor may a video be asked for once the reward is
  // paid.
  if (waitingForVideo_ || paid_) return;
  AdsSystem* ads = AdsSystem::Instance();
  if (ads->IsShowRewardVideo) return;  // another request runs; this one would be dropped unanswered
  MusicSystem::Instance()->PlaySound(SoundName::ButtonYes);
  iGameSession::TryVibrate();
  AnalyticsSystem::SendAnalytics(AnalyticsSystem::WatchAds_LevelUpReward3X);
  engine::Weak<PopupLevelUpReward> self(this);
  // If the popup is gone when the video ends, nothing is paid here and the pending reward is not
  // cleared, because Pay has not run.
  AdsRewardVideoCallBack callBack([self] {
    if (PopupLevelUpReward* p = self.Get()) p->AdsCallBack();
  });
  // A video that ends without a reward only lifts the wait: the popup stays open, and the player
  // can collect plainly or try again.
  callBack.NoRewardEvent = [self] {
    if (PopupLevelUpReward* p = self.Get()) p->waitingForVideo_ = false;
  };
  // Must come before the request: if the answer arrived during the call, setting the flag
  // afterwards would leave the popup waiting for good.
  waitingForVideo_ = true;
  ads->ShowRewardVideo(std::move(callBack));
}

void PopupLevelUpReward::AdsCallBack() {
  waitingForVideo_ = false;
  if (paid_) return;  // collected meanwhile
  paid_ = true;
  AnalyticsSystem::SendAnalytics(AnalyticsSystem::FinishAds_LevelUpRewardX);
  MusicSystem::Instance()->PlaySound(SoundName::RewardAdMoney);
  // Triples the stored amount: a reward of 200 pays 600.
  Pay(Reward * BigNumber(3));
  // The coin effect is decoration: if the pool returns none, the payment stands and the popup
  // still closes.
  if (engine::Node* coins = PoolSystem::Instance()->GetSceneObject(
          eBundle::particle, "ParticleOfflineCoinEarn", nullptr))
    coins->SetPosition({0, 0, 0});
  Hide();
}

void PopupLevelUpReward::Hide() {
  GUIBase::Hide();
  RemoveEntry();
}

}  // namespace game
