/*
 * Offers the money earned during an absence and pays it at most once per showing. The queue enters
 * through PopShow, which unpacks the list, makes sure the template is registered and hands the
 * values to Show on the scene's popup. Show fills the texts, clears paid_ and starts the timer
 * that reveals the collect button. Two paths then lead to the money: DoGet pays Profit, while
 * DoDouble goes through PlayAds to AdsAfterCall, which pays twice Profit. Both test and set paid_,
 * so the first to arrive wins, and both close through Hide, which frees the queue entry.
 */
#include "game/popups/popup_offline.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/assets/template_registry.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "game/audio/music_system.h"
#include "game/base/common.h"
#include "game/base/game_session.h"
#include "game/data/localization_table.h"
#include "game/data/pool_system.h"
#include "game/economy/value_system.h"
#include "game/services/ads_system.h"
#include "game/services/analytics_system.h"
#include "game/ui/popup_widgets.h"
#include "game/ui/ui_station.h"

namespace game {

namespace {

constexpr const char* kTemplate = "PopupOffline";

// The node names and their nesting under PanelGroup are what Awake and Start look up by path, so a
// rename here has to be repeated there.
std::unique_ptr<engine::Node> BuildPopupOffline(const std::string& name) {
  auto root = PopupWidgets::Root(name);
  PopupWidgets::Dim(root.get());

  engine::Node* panel = PopupWidgets::Panel(root.get(), "PanelGroup", {0, 40}, {880, 1000});
  PopupWidgets::Text(panel, "TextTitle", {0, 410}, {760, 110}, 64)->style = engine::FontStyle::Bold;
  PopupWidgets::Text(panel, "TextAway", {0, 325}, {760, 60}, 42);
  PopupWidgets::Text(panel, "TextInfo", {0, 262}, {760, 60}, 38);
  PopupWidgets::Image(panel, "ImageOffline", {0, 90}, {360, 270}, engine::Sprite("ui", "Offline"));
  PopupWidgets::Text(panel, "TextProfit", {0, -110}, {760, 130}, 96);
  PopupWidgets::Text(panel, "TextCap", {0, -198}, {780, 50}, 32,
                     engine::Color(0.42f, 0.36f, 0.30f));
  engine::Button* twice =
      PopupWidgets::Button(panel, "ButtonDouble", {0, -300}, {540, 140}, "Button_Green");
  PopupWidgets::Image(twice->node(), "Icon", {-190, 4}, {84, 84}, engine::Sprite("icon", "Video"));
  // The caption moves 40 to the right to make room for the video icon at -190.
  PopupWidgets::PlaceCaption(twice, {40, 4});
  PopupWidgets::Button(panel, "ButtonGet", {0, -420}, {360, 110}, "Button_Grey");

  // Added last, when the nodes that Awake looks up already exist.
  root->AddComponent<PopupOffline>();
  return root;
}

// Frees the popup's place in the queue. It runs on every way out of PopShow that opens nothing as
// well as from Hide, since an entry left behind would hold its place.
void RemoveEntry() {
  if (UIStation* station = UIStation::Instance()) station->RemoveAction(eUI::Offline);
}

// Sent when the advert is asked for, while SendFinish waits for a reward that really pays; an
// advert without a payment therefore counts as watched but not finished.
void SendWatch() { AnalyticsSystem::SendAnalytics(AnalyticsSystem::WatchAds_Offline3X); }
void SendFinish() { AnalyticsSystem::SendAnalytics(AnalyticsSystem::FinishAds_Offline3X); }

}  // namespace

void PopupOffline::RegisterTemplate() {
  engine::TemplateRegistry::Register(
      "ui", kTemplate,
      [](const std::string&, const std::string& name) { return BuildPopupOffline(name); });
}

void PopupOffline::PopShow(const std::vector<std::any>& parameters) {
  BigNumber profit = 0;
  if (!parameters.empty()) {
    // The pointer form of any_cast gives null on another type instead of throwing. The match is
    // exact: a plain int in first place is refused, not converted.
    if (const auto* p = std::any_cast<BigNumber>(&parameters[0])) {
      profit = *p;
    } else {
      engine::Log::Error("PopupOffline.PopShow: the first parameter is not an amount");
      RemoveEntry();
      return;
    }
  }
  auto minutes = [&](size_t i) {
    // A missing entry or one that is not an int becomes -1, the value that hides the line in Show.
    const int* m = parameters.size() > i ? std::any_cast<int>(&parameters[i]) : nullptr;
    return m ? *m : -1;
  };
  PopShow(profit, minutes(1), minutes(2));
}

std::string PopupOffline::AwayText(int minutes) {
  // Show builds the text even for -1, so negatives are raised to 0. From an hour on the value is
  // split: 125 gives 125 / 60 = 2 and 125 % 60 = 5, "2 h 5 min".
  minutes = std::max(0, minutes);
  if (minutes < 60)
    return Common::Format(PopupWidgets::LocalizedOr("Time_Minutes", "{0} min"),
                          {std::to_string(minutes)});
  return Common::Format(PopupWidgets::LocalizedOr("Time_HoursMinutes", "{0} h {1} min"),
                        {std::to_string(minutes / 60), std::to_string(minutes % 60)});
}

void PopupOffline::PopShow(const BigNumber& profit, int awayMinutes, int capMinutes) {
  // Has to come before Canvas, which needs the template to build the popup.
  if (!engine::TemplateRegistry::Find("ui", kTemplate)) RegisterTemplate();
  PopupOffline* popup = UIStation::Canvas<PopupOffline>();
  if (!popup) {
    RemoveEntry();
    return;
  }
  popup->Show(profit, awayMinutes, capMinutes);
}

void PopupOffline::Awake() {
  GUIBase::Awake();
  PanelGroup = UIStation::Find<engine::RectTransform>(node(), "PanelGroup");
  ButtonDouble = UIStation::Find<engine::Button>(node(), "PanelGroup/ButtonDouble");
  ButtonGet = UIStation::Find<engine::Button>(node(), "PanelGroup/ButtonGet");
  TextProfit = UIStation::Find<engine::Text>(node(), "PanelGroup/TextProfit");
  TextAway = UIStation::Find<engine::Text>(node(), "PanelGroup/TextAway");
  TextCap = UIStation::Find<engine::Text>(node(), "PanelGroup/TextCap");
}

void PopupOffline::Start() {
  if (ButtonDouble) ButtonDouble->onClick.AddListener([this] { DoDouble(); });
  if (ButtonGet) ButtonGet->onClick.AddListener([this] { DoGet(); });
  if (TextProfit) TextProfit->font = LocalizationTable::DefaultFont;
  PopupWidgets::UseGameFont({TextAway, TextCap});
  if (PanelGroup) {
    engine::Node* panel = PanelGroup->node();
    for (auto [path, key] :
         {std::pair{"TextTitle", "Offline_Title"}, std::pair{"TextInfo", "Offline_Content"}})
      if (engine::Node* t = panel->Find(path))
        PopupWidgets::SetLocalized(t->GetComponent<engine::Text>(), key);
  }
  PopupWidgets::SetLocalized(PopupWidgets::CaptionOf(ButtonDouble), "Offline_Double");
  PopupWidgets::SetLocalized(PopupWidgets::CaptionOf(ButtonGet), "Offline_Get");
}

void PopupOffline::OnDestroy() { showGet_.Dispose(); }

void PopupOffline::Show(const BigNumber& profit, int awayMinutes, int capMinutes) {
  GUIBase::Show();
  if (TextAway) {
    // An absence of 0 minutes is still shown; a negative one means unknown and hides the line.
    TextAway->node()->SetActive(awayMinutes >= 0);
    TextAway->text =
        Common::Format(PopupWidgets::LocalizedOr("Offline_Away", "You were away for {0}"),
                       {AwayText(awayMinutes)});
  }
  if (TextCap) {
    TextCap->node()->SetActive(capMinutes > 0);
    // Said in hours when whole (the usual two hours), otherwise in minutes.
    const std::string cap = capMinutes % 60 == 0 ? std::to_string(capMinutes / 60) : "";
    TextCap->text =
        cap.empty() ? Common::Format(PopupWidgets::LocalizedOr(
                                         "Offline_CapMinutes",
                                         "Doges earn for up to {0} minutes while you are away"),
                                     {std::to_string(capMinutes)})
                    : Common::Format(
                          PopupWidgets::LocalizedOr(
                              "Offline_Cap", "Doges earn for up to {0} hours while you are away"),
                          {cap});
  }
  // A timer left from an earlier showing would reveal the collect button too soon in this one.
  showGet_.Dispose();
  // Nothing to offer: closing through Hide also frees the queue entry.
  if (profit.Sign() <= 0) {
    Hide();
    return;
  }
  Profit = profit;
  paid_ = false;
  if (TextProfit) TextProfit->text = Common::BigNumberString(profit);
  if (ButtonGet) {
    ButtonGet->node()->SetActive(false);
    // The button may be destroyed within the delay, so the timer holds it weakly.
    engine::Weak<engine::Button> get(ButtonGet);
    showGet_ = Common::Timer(GET_BUTTON_DELAY, [get] {
      if (engine::Button* b = get.Get()) b->node()->SetActive(true);
    });
  }
  ShowPopupScale(PanelGroup);
}

void PopupOffline::Hide() {
  GUIBase::Hide();
  RemoveEntry();
}

void PopupOffline::EscapeDo() {
  // The base behaviour is to close; collecting closes as well, and releases the queue once.
  DoGet();
}

void PopupOffline::DoGet() {
  MusicSystem::Instance()->PlaySound(SoundName::AddMoney);
  // paid_ is set before the money is added; a second call still plays the sound and closes, but
  // adds nothing.
  if (!paid_) {
    paid_ = true;
    ValueSystem::Instance()->AddMoney(Profit);
  }
  Hide();
}

void PopupOffline::DoDouble() {
  MusicSystem::Instance()->PlaySound(SoundName::ButtonYes);
  iGameSession::TryVibrate();
  PlayAds();
}

void PopupOffline::PlayAds() {
  SendWatch();
  // The popup may be gone by the time the advert ends; the reward is then dropped instead of
  // reaching a dead object.
  engine::Weak<PopupOffline> self(this);
  AdsSystem::Instance()->ShowRewardVideo(AdsRewardVideoCallBack([self] {
    if (PopupOffline* popup = self.Get()) popup->AdsAfterCall();
  }));
}

void PopupOffline::AdsAfterCall() {
  if (paid_) return;  // collected meanwhile (the back key while the advert played)
  paid_ = true;
  SendFinish();
  MusicSystem::Instance()->PlaySound(SoundName::RewardAdMoney);
  // Replaces the plain amount and does not add to it: an offer of 50 pays 100, not 150.
  ValueSystem::Instance()->AddMoney(Profit * 2);
  if (engine::Node* coins = PoolSystem::Instance()->GetSceneObject(
          eBundle::particle, "ParticleOfflineCoinEarn", nullptr))
    coins->SetPosition({0, 0, 0});
  Hide();
}

}  // namespace game
