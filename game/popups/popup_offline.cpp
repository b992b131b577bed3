#include "game/popups/popup_offline.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/assets/template_registry.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "game/audio/music_system.h"
#include "game/base/game_session.h"
#include "game/data/pool_system.h"
#include "game/data/localization_table.h"
#include "game/base/common.h"
#include "game/economy/value_system.h"
#include "game/services/ads_system.h"
#include "game/services/analytics_system.h"
#include "game/ui/popup_widgets.h"
#include "game/ui/ui_station.h"

namespace game {

namespace {

constexpr const char* kTemplate = "PopupOffline";

std::unique_ptr<engine::Node> BuildPopupOffline(const std::string& name) {
  auto root = PopupWidgets::Root(name);
  PopupWidgets::Dim(root.get());

  engine::Node* panel = PopupWidgets::Panel(root.get(), "PanelGroup", {0, 40}, {880, 1000});
  PopupWidgets::Text(panel, "TextTitle", {0, 400}, {760, 120}, 64)->style = engine::FontStyle::Bold;
  PopupWidgets::Text(panel, "TextInfo", {0, 300}, {760, 90}, 40);
  PopupWidgets::Image(panel, "ImageOffline", {0, 110}, {400, 300}, engine::Sprite("ui", "Offline"));
  PopupWidgets::Text(panel, "TextProfit", {0, -100}, {760, 140}, 96);
  engine::Button* twice =
      PopupWidgets::Button(panel, "ButtonDouble", {0, -270}, {540, 150}, "Button_Green");
  PopupWidgets::Image(twice->node(), "Icon", {-190, 4}, {84, 84}, engine::Sprite("icon", "Video"));
  PopupWidgets::PlaceCaption(twice, {40, 4});
  PopupWidgets::Button(panel, "ButtonGet", {0, -420}, {360, 110}, "Button_Grey");

  root->AddComponent<PopupOffline>();
  return root;
}

void RemoveEntry() {
  if (UIStation* station = UIStation::Instance()) station->RemoveAction(eUI::Offline);
}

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
    if (const auto* p = std::any_cast<BigNumber>(&parameters[0])) {
      profit = *p;
    } else {
      engine::Log::Error("PopupOffline.PopShow: the first parameter is not an amount");
      RemoveEntry();
      return;
    }
  }
  PopShow(profit);
}

void PopupOffline::PopShow(const BigNumber& profit) {
  if (!engine::TemplateRegistry::Find("ui", kTemplate)) RegisterTemplate();
  PopupOffline* popup = UIStation::Canvas<PopupOffline>();
  if (!popup) {
    RemoveEntry();
    return;
  }
  popup->Show(profit);
}

void PopupOffline::Awake() {
  GUIBase::Awake();
  PanelGroup = UIStation::Find<engine::RectTransform>(node(), "PanelGroup");
  ButtonDouble = UIStation::Find<engine::Button>(node(), "PanelGroup/ButtonDouble");
  ButtonGet = UIStation::Find<engine::Button>(node(), "PanelGroup/ButtonGet");
  TextProfit = UIStation::Find<engine::Text>(node(), "PanelGroup/TextProfit");
}

void PopupOffline::Start() {
  if (ButtonDouble) ButtonDouble->onClick.AddListener([this] { DoDouble(); });
  if (ButtonGet) ButtonGet->onClick.AddListener([this] { DoGet(); });
  if (TextProfit) TextProfit->font = LocalizationTable::DefaultFont;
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

void PopupOffline::Show(const BigNumber& profit) {
  GUIBase::Show();
  showGet_.Dispose();
  if (profit.Sign() <= 0) {
    Hide();
    return;
  }
  Profit = profit;
  paid_ = false;
  if (TextProfit) TextProfit->text = Common::BigNumberString(profit);
  if (ButtonGet) {
    ButtonGet->node()->SetActive(false);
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
  ValueSystem::Instance()->AddMoney(Profit * 2);
  if (engine::Node* coins = PoolSystem::Instance()->GetSceneObject(
          eBundle::particle, "ParticleOfflineCoinEarn", nullptr))
    coins->SetPosition({0, 0, 0});
  Hide();
}

}  // namespace game
