#include "game/popups/popup_option.h"

#include <memory>
#include <utility>

#include "engine/assets/template_registry.h"
#include "engine/core/node.h"
#include "engine/device/device.h"
#include "engine/input/pointer_event.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_listener.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/music_system.h"
#include "game/base/dev_hooks.h"
#include "game/base/game_options.h"
#include "game/base/game_session.h"
#include "game/data/localization_table.h"
#include "game/base/common.h"
#include "game/save/preference_system.h"
#include "game/popups/popup_rate.h"
#include "game/popups/popup_share.h"
#include "game/popups/popup_album.h"
#include "game/ui/popup_widgets.h"
#include "game/ui/ui_station.h"

namespace game {

namespace {

using engine::Color;
using engine::Sprite;

constexpr const char* kTemplate = "PopupOption";

// One toggle row: the tappable icon in the row's round slot, the feature's name beside it and
// "On"/"Off" at the right end.
void ToggleRow(engine::Node* panel, const char* name, float y, const char* icon) {
  engine::Node* row = PopupWidgets::Rect(panel, name, {0, y}, {760, 170});
  PopupWidgets::Image(row, "Back", {0, 0}, {760, 160}, Sprite("ui", "Row"), false);
  engine::Image* toggle =
      PopupWidgets::Image(row, "Toggle", {-302, 4}, {112, 112}, Sprite("icon", icon));
  toggle->raycastTarget = true;
  toggle->node()->AddComponent<engine::PointerListener>();
  engine::Text* label = PopupWidgets::Text(row, "Label", {-20, 2}, {380, 80}, 54);
  label->alignment = engine::TextAnchor::MiddleLeft;
  label->style = engine::FontStyle::Bold;
  engine::Text* state = PopupWidgets::Text(row, "State", {270, 2}, {150, 70}, 46,
                                           PopupWidgets::kInkSoft);
  state->style = engine::FontStyle::Bold;
}

std::unique_ptr<engine::Node> BuildPopupOption(const std::string& /*bundle*/,
                                               const std::string& name) {
  auto root = PopupWidgets::Root(name);
  PopupWidgets::Dim(root.get());

  engine::Node* panel = PopupWidgets::Panel(root.get(), "PopupGroup", {0, 20}, {880, 1160});
  // The title plate; a tap on it is the frame-rate switch.
  engine::Image* title =
      PopupWidgets::Image(panel, "Title", {0, 560}, {760, 158}, Sprite("ui", "PanelHeader"), false);
  title->raycastTarget = true;
  title->node()->AddComponent<engine::PointerListener>();
  PopupWidgets::Title(title->node(), "Text", {0, 12}, {520, 90}, 60,
                      Color::FromBytes(0x1d, 0x4a, 0x80));

  ToggleRow(panel, "Music", 340, "Music");
  ToggleRow(panel, "Sound", 150, "Sound");
  ToggleRow(panel, "Vibrate", -40, "Vibrate");

  engine::Button* rate = PopupWidgets::Button(panel, "ButtonRateUs", {0, -250}, {560, 150},
                                              "Button_Orange", {{40, 6}, {150, 30}, 52});
  PopupWidgets::Image(rate->node(), "Icon", {-190, 6}, {88, 88}, Sprite("icon", "Level"));
  PopupWidgets::Text(panel, "TextVersion", {0, -420}, {600, 56}, 34, PopupWidgets::kInkSoft);

  PopupWidgets::CloseButton(panel, {400, 540});

  root->AddComponent<PopupOption>();
  return root;
}

engine::Text* ChildText(engine::Node* n, const char* path) {
  return PopupWidgets::Child<engine::Text>(n, path);
}

void OnClick(engine::Node* n, std::function<void(engine::PointerEventData&)> action) {
  if (engine::PointerListener* listener = PopupWidgets::Listener(n))
    listener->onClick.AddListener(std::move(action));
}

}  // namespace

void RegisterMenuPopupTemplates() {
  PopupAlbum::RegisterTemplate();
  PopupShare::RegisterTemplate();
  PopupRate::RegisterTemplate();
  PopupOption::RegisterTemplate();
}

std::string PopupOption::RATE_URL() { return PopupRate::RATE_URL(); }

void PopupOption::RegisterTemplate() {
  engine::TemplateRegistry::Register("ui", kTemplate, BuildPopupOption);
}

void PopupOption::PopShow(const std::vector<std::any>&) { PopShow(); }

void PopupOption::PopShow() {
  UIStation::ShowQueued<PopupOption>(eUI::Option, kTemplate, &RegisterTemplate);
}

void PopupOption::Awake() {
  GUIBase::Awake();
  engine::Node* n = node();
  popupGroup = UIStation::Find<engine::RectTransform>(n, "PopupGroup");
  BGM = UIStation::Find<engine::Image>(n, "PopupGroup/Music/Toggle");
  Sound = UIStation::Find<engine::Image>(n, "PopupGroup/Sound/Toggle");
  Vibrate = UIStation::Find<engine::Image>(n, "PopupGroup/Vibrate/Toggle");
  ButtonRateUs = UIStation::Find<engine::Button>(n, "PopupGroup/ButtonRateUs");
  ButtonClose = UIStation::Find<engine::Button>(n, "PopupGroup/ButtonClose");
  TitleObject = UIStation::Find(n, "PopupGroup/Title");
  SpriteBGM = {Sprite("icon", "Music"), Sprite("icon", "MusicOff")};
  SpriteSound = {Sprite("icon", "Sound"), Sprite("icon", "SoundOff")};
  SpriteVibrate = {Sprite("icon", "Vibrate"), Sprite("icon", "VibrateOff")};
}

void PopupOption::Start() {
  engine::Weak<PopupOption> self(this);
  auto bind = [self](void (PopupOption::*action)(engine::PointerEventData*)) {
    return [self, action](engine::PointerEventData& e) {
      if (PopupOption* p = self.Get()) (p->*action)(&e);
    };
  };
  OnClick(BGM ? BGM->node() : nullptr, bind(&PopupOption::SwitchBGMMute));
  OnClick(Sound ? Sound->node() : nullptr, bind(&PopupOption::SwitchSoundMute));
  OnClick(Vibrate ? Vibrate->node() : nullptr, bind(&PopupOption::SwitchVibrateClose));
  OnClick(TitleObject, bind(&PopupOption::ShowFPS));
  if (ButtonRateUs) ButtonRateUs->onClick.AddListener([this] { RateUs(); });
  if (ButtonClose) ButtonClose->onClick.AddListener([this] { Close(); });

  engine::Node* panel = popupGroup ? popupGroup->node() : nullptr;
  PopupWidgets::SetLocalized(ChildText(TitleObject, "Text"), "Options_Title");
  PopupWidgets::SetLocalized(ChildText(panel, "Music/Label"), "Options_Music");
  PopupWidgets::SetLocalized(ChildText(panel, "Sound/Label"), "Options_Sound");
  PopupWidgets::SetLocalized(ChildText(panel, "Vibrate/Label"), "Options_Vibration");
  PopupWidgets::SetLocalized(PopupWidgets::CaptionOf(ButtonRateUs), "Rate_Yes");
  if (engine::Text* version = ChildText(panel, "TextVersion")) {
    const std::string& station = UIStation::Instance()->AppVertion;
    version->font = LocalizationTable::DefaultFont;
    version->text = Common::Format(LocalizationTable::LocalizationText("Options_Version"),
                                   {station.empty() ? GameOptions::Get().appVersion : station});
  }
  // The "On"/"Off" words need the font and texts now loaded.
  SetBGMSprite();
  SetSoundSprite();
  SetVibrateSprite();
}

void PopupOption::Show() {
  GUIBase::Show();
  ShowPopupScaleThenClose(popupGroup, ButtonClose);
  SetBGMSprite();
  SetSoundSprite();
  SetVibrateSprite();
}

void PopupOption::SwitchBGMMute(engine::PointerEventData*) {
  MusicSystem::Instance()->SetBGMMute(!PreferenceSystem::IsMuteBGM());
  if (!PreferenceSystem::IsMuteBGM()) iGameSession::TryVibrate();
  SetBGMSprite();
}

void PopupOption::SwitchSoundMute(engine::PointerEventData*) {
  MusicSystem::Instance()->SetSoundMute(!PreferenceSystem::IsMuteSound());
  if (!PreferenceSystem::IsMuteSound()) iGameSession::TryVibrate();
  SetSoundSprite();
}

void PopupOption::SwitchVibrateClose(engine::PointerEventData*) {
  PreferenceSystem::SetIsCloseVibrate(!PreferenceSystem::IsCloseVibrate());
  // Switched on: a vibration confirms it.
  if (!PreferenceSystem::IsCloseVibrate()) iGameSession::TryVibrate();
  SetVibrateSprite();
}

void PopupOption::SetToggle(engine::Image* image, const std::array<engine::Sprite, 2>& sprites,
                            bool off) {
  if (!image) return;
  image->sprite = sprites[off ? 1 : 0];
  PopupWidgets::SetLocalized(ChildText(image->node()->Parent(), "State"),
                             off ? "Options_Off" : "Options_On");
}

void PopupOption::SetBGMSprite() { SetToggle(BGM, SpriteBGM, PreferenceSystem::IsMuteBGM()); }

void PopupOption::SetSoundSprite() {
  SetToggle(Sound, SpriteSound, PreferenceSystem::IsMuteSound());
}

void PopupOption::SetVibrateSprite() {
  SetToggle(Vibrate, SpriteVibrate, PreferenceSystem::IsCloseVibrate());
}

void PopupOption::ShowFPS(engine::PointerEventData*) {
  if (const auto& toggle = DevHooks::Instance()->toggleFrameRate) toggle();
}

void PopupOption::RateUs() {
  MusicSystem::Instance()->PlaySound(SoundName::ButtonYes);
  engine::Device::UrlOpener().Open(RATE_URL());
}

void PopupOption::Close() {
  MusicSystem::Instance()->PlaySound(SoundName::ButtonNo);
  Hide();
}

void PopupOption::Hide() {
  GUIBase::Hide();
  UIStation::ReleaseLine(eUI::Option);
}

}  // namespace game
