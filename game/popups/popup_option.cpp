/*
 * Builds and runs the settings popup, along with a second page laid over it for statistics and
 * achievements. BuildPopupOption makes the node tree, Awake finds its parts by path, Start
 * attaches the tap handlers and sets the texts, and Show brings the controls in line with the
 * stored settings at each opening. A tap on a setting writes it through PreferenceSystem or
 * MusicSystem and then redraws from the stored value, so the popup keeps no copy of its own.
 * Importing a save takes two taps, with the checked data held in pendingImport_ between them.
 * Closing goes through Hide, which also releases the popup's place in the queue.
 */
#include "game/popups/popup_option.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "engine/assets/template_registry.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/device/device.h"
#include "engine/input/pointer_event.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_listener.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/audio/music_system.h"
#include "game/base/common.h"
#include "game/base/dev_hooks.h"
#include "game/base/game_options.h"
#include "game/base/game_session.h"
#include "game/data/localization_table.h"
#include "game/economy/play_record.h"
#include "game/economy/value_system.h"
#include "game/popups/popup_album.h"
#include "game/popups/popup_rate.h"
#include "game/popups/popup_share.h"
#include "game/save/player_data_system.h"
#include "game/save/preference_system.h"
#include "game/save/save_transfer.h"
#include "game/ui/language_switch.h"
#include "game/ui/popup_widgets.h"
#include "game/ui/ui_station.h"

namespace game {

namespace {

using engine::Color;
using engine::Sprite;

constexpr const char* kTemplate = "PopupOption";

constexpr float kRowWidth = 780;
// Rows are placed 125 apart, from 640 down to -110, so a height of 118 leaves a gap of 7. A taller
// row needs new y values in BuildPopupOption.
constexpr float kRowHeight = 118;

// A row's plate and its name on the left (after the icon slot when `icon`).
engine::Node* Row(engine::Node* panel, const char* name, float y, bool icon) {
  engine::Node* row = PopupWidgets::Rect(panel, name, {0, y}, {kRowWidth, kRowHeight});
  PopupWidgets::Image(row, "Back", {0, 0}, {kRowWidth, kRowHeight - 8}, Sprite("ui", "Row"), false);
  // Both label boxes start at about the same left edge: -150 - 110 = -260 with the flag and -110 -
  // 155 = -265 without. What differs is the end: -40, clear of the volume slider that starts at
  // -15, or 45, clear of the choice button that starts at 96.
  engine::Text* label =
      PopupWidgets::Text(row, "Label", {icon ? -150.f : -110.f, 2}, {icon ? 220.f : 310.f, 70}, 44);
  label->alignment = engine::TextAnchor::MiddleLeft;
  label->style = engine::FontStyle::Bold;
  return row;
}

// One toggle row: the tappable icon in the row's round slot, the feature's name beside it and
// "On"/"Off" at the right end; music and sound also get their volume slider.
void ToggleRow(engine::Node* panel, const char* name, float y, const char* icon, bool volume) {
  engine::Node* row = Row(panel, name, y, true);
  engine::Image* toggle =
      PopupWidgets::Image(row, "Toggle", {-326, 2}, {92, 92}, Sprite("icon", icon));
  // A plain image, not a button: it has to be a touch target and carry a listener before Start can
  // attach a tap to it.
  toggle->raycastTarget = true;
  toggle->node()->AddComponent<engine::PointerListener>();
  // SetToggle reaches this text through the toggle's parent, so State and Toggle must stay
  // siblings in the row.
  engine::Text* state =
      PopupWidgets::Text(row, "State", {318, 2}, {110, 60}, 38, PopupWidgets::kInkSoft);
  state->style = engine::FontStyle::Bold;
  if (volume) {
    engine::UiBuilder::CreateSlider(row, "Volume", {110, 2}, {250, 40}, Sprite("ui", "SliderBg"),
                                    Sprite("ui", "SliderFill"), Sprite("ui", "SliderHandle"));
  }
}

// A row whose right end is a button that steps through the setting's choices.
void ChoiceRow(engine::Node* panel, const char* name, float y, const char* icon) {
  engine::Node* row = Row(panel, name, y, false);
  PopupWidgets::Image(row, "Icon", {-326, 2}, {80, 80}, Sprite("icon", icon));
  // Made without a caption; RefreshSettings writes the current choice into it.
  PopupWidgets::Button(row, "Choice", {236, 2}, {280, 96}, "Button_Green", {{0, 4}, {30, 24}, 40});
}

// Awake, Start and LocalizeTexts look these nodes up by path, such as "PopupGroup/Music/Toggle",
// so names and nesting here have to change together with the paths there.
std::unique_ptr<engine::Node> BuildPopupOption(const std::string& /*bundle*/,
                                               const std::string& name) {
  auto root = PopupWidgets::Root(name);
  PopupWidgets::Dim(root.get());

  engine::Node* panel = PopupWidgets::Panel(root.get(), "PopupGroup", {0, -10}, {900, 1720});
  // The title plate; a tap on it is the frame-rate switch.
  engine::Image* title =
      PopupWidgets::Image(panel, "Title", {0, 820}, {760, 158}, Sprite("ui", "PanelHeader"), false);
  title->raycastTarget = true;
  title->node()->AddComponent<engine::PointerListener>();
  PopupWidgets::Title(title->node(), "Text", {0, 12}, {520, 90}, 60,
                      Color::FromBytes(0x1d, 0x4a, 0x80));

  ToggleRow(panel, "Music", 640, "Music", true);
  ToggleRow(panel, "Sound", 515, "Sound", true);
  ToggleRow(panel, "Vibrate", 390, "Vibrate", false);
  ChoiceRow(panel, "Notation", 265, "Coin_Light");
  ChoiceRow(panel, "Language", 140, "Flag1");
  ChoiceRow(panel, "ReducedMotion", 15, "Speed");
  ChoiceRow(panel, "LargerText", -110, "Level");

  const PopupCaptionLayout small{{0, 4}, {30, 24}, 40};
  PopupWidgets::Button(panel, "ButtonStatistics", {-195, -255}, {370, 110}, "Button_Orange", small);
  PopupWidgets::Button(panel, "ButtonAchievements", {195, -255}, {370, 110}, "Button_Orange",
                       small);
  PopupWidgets::Button(panel, "ButtonExport", {-195, -380}, {370, 110}, "Button_Green", small);
  PopupWidgets::Button(panel, "ButtonImport", {195, -380}, {370, 110}, "Button_Green", small);

  // The caption sits 40 to the right of the middle to leave room for the icon at -180.
  engine::Button* rate = PopupWidgets::Button(panel, "ButtonRateUs", {0, -515}, {520, 120},
                                              "Button_Orange", {{40, 6}, {150, 30}, 48});
  PopupWidgets::Image(rate->node(), "Icon", {-180, 6}, {76, 76}, Sprite("icon", "Level"));
  engine::Text* message =
      PopupWidgets::Text(panel, "TextMessage", {0, -630}, {800, 80}, 30, PopupWidgets::kInk);
  // The messages can carry a whole file path or an error text, too long for one line.
  message->wrap = true;
  PopupWidgets::Text(panel, "TextVersion", {0, -710}, {600, 50}, 30, PopupWidgets::kInkSoft);

  PopupWidgets::CloseButton(panel, {400, 800});

  // The statistics and achievements page, over the options while it is open.
  engine::Node* page = PopupWidgets::Panel(root.get(), "Page", {0, -10}, {900, 1720});
  engine::Image* pageTitle =
      PopupWidgets::Image(page, "Title", {0, 820}, {760, 158}, Sprite("ui", "PanelHeader"), false);
  PopupWidgets::Title(pageTitle->node(), "Text", {0, 12}, {520, 90}, 60,
                      Color::FromBytes(0x1d, 0x4a, 0x80));
  // ShowPage finds the lines again by number, so the names and kPageLines belong together. The
  // first is at 650 and each next one 112 lower: Line1 at 538, Line2 at 426.
  for (int i = 0; i < PopupOption::kPageLines; ++i) {
    engine::Node* line =
        PopupWidgets::Rect(page, "Line" + std::to_string(i), {0, 650.f - 112.f * i}, {780, 104});
    PopupWidgets::Image(line, "Back", {0, 0}, {780, 96}, Sprite("ui", "Row"), false);
    engine::Text* label = PopupWidgets::Text(line, "Label", {-90, 2}, {480, 64}, 36);
    label->alignment = engine::TextAnchor::MiddleLeft;
    engine::Text* value = PopupWidgets::Text(line, "Value", {250, 2}, {240, 64}, 36);
    value->alignment = engine::TextAnchor::MiddleRight;
    value->style = engine::FontStyle::Bold;
  }
  PopupWidgets::Button(page, "ButtonBack", {0, -770}, {360, 110}, "Button_Orange",
                       {{0, 4}, {30, 24}, 44});
  // Starts closed; ShowPage and HidePage swap it with PopupGroup so that one of the two is active.
  page->SetActive(false);

  // Added last, once every node that Awake looks up is in place.
  root->AddComponent<PopupOption>();
  return root;
}

engine::Text* ChildText(engine::Node* n, const char* path) {
  return PopupWidgets::Child<engine::Text>(n, path);
}

// Attaches a tap to a node that is not a button. A node without a listener is passed over, which
// lets Start hand in null for a part that was not found.
void OnClick(engine::Node* n, std::function<void(engine::PointerEventData&)> action) {
  if (engine::PointerListener* listener = PopupWidgets::Listener(n))
    listener->onClick.AddListener(std::move(action));
}

}  // namespace

// One call that makes the four menu popups known to the template registry.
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

// The form that takes a parameter list; the options need no parameters, so the list is ignored.
void PopupOption::PopShow(const std::vector<std::any>&) { PopShow(); }

void PopupOption::PopShow() {
  UIStation::ShowQueued<PopupOption>(eUI::Option, kTemplate, &RegisterTemplate);
}

// Only collects references. A part that is missing stays null, so the later methods test the
// controls before they use them.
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
  MusicVolume = UIStation::Find<engine::Slider>(n, "PopupGroup/Music/Volume");
  SoundVolume = UIStation::Find<engine::Slider>(n, "PopupGroup/Sound/Volume");
  ButtonNotation = UIStation::Find<engine::Button>(n, "PopupGroup/Notation/Choice");
  ButtonLanguage = UIStation::Find<engine::Button>(n, "PopupGroup/Language/Choice");
  ButtonReducedMotion = UIStation::Find<engine::Button>(n, "PopupGroup/ReducedMotion/Choice");
  ButtonLargerText = UIStation::Find<engine::Button>(n, "PopupGroup/LargerText/Choice");
  ButtonStatistics = UIStation::Find<engine::Button>(n, "PopupGroup/ButtonStatistics");
  ButtonAchievements = UIStation::Find<engine::Button>(n, "PopupGroup/ButtonAchievements");
  ButtonExport = UIStation::Find<engine::Button>(n, "PopupGroup/ButtonExport");
  ButtonImport = UIStation::Find<engine::Button>(n, "PopupGroup/ButtonImport");
  TextMessage = UIStation::Find<engine::Text>(n, "PopupGroup/TextMessage");
  // Index 0 is the picture for on and index 1 for off, the order SetToggle relies on.
  SpriteBGM = {Sprite("icon", "Music"), Sprite("icon", "MusicOff")};
  SpriteSound = {Sprite("icon", "Sound"), Sprite("icon", "SoundOff")};
  SpriteVibrate = {Sprite("icon", "Vibrate"), Sprite("icon", "VibrateOff")};
}

void PopupOption::Start() {
  engine::Weak<PopupOption> self(this);
  // Turns a member function into a listener: the event arrives by reference and is passed on as a
  // pointer. The popup is held weakly, so a tap that arrives after its destruction does nothing.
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
  // The same weak binding for buttons, whose handlers take no event; a button that was not found
  // is skipped.
  auto click = [self](engine::Button* b, void (PopupOption::*action)()) {
    if (b)
      b->onClick.AddListener([self, action] {
        if (PopupOption* p = self.Get()) (p->*action)();
      });
  };
  click(ButtonNotation, &PopupOption::SwitchNotation);
  click(ButtonLanguage, &PopupOption::SwitchLanguage);
  click(ButtonReducedMotion, &PopupOption::SwitchReducedMotion);
  click(ButtonLargerText, &PopupOption::SwitchLargerText);
  click(ButtonStatistics, &PopupOption::ShowStatistics);
  click(ButtonAchievements, &PopupOption::ShowAchievements);
  click(ButtonExport, &PopupOption::ExportSave);
  click(ButtonImport, &PopupOption::ImportSave);
  // Called for each change of the slider, so the volume is heard while the handle is still being
  // dragged. RefreshSettings sets the slider without a notification and does not come through
  // here.
  if (MusicVolume)
    MusicVolume->onValueChanged.AddListener([self](float v) {
      if (PopupOption* p = self.Get()) p->SetMusicVolume(v);
    });
  if (SoundVolume)
    SoundVolume->onValueChanged.AddListener([self](float v) {
      if (PopupOption* p = self.Get()) p->SetSoundVolume(v);
    });
  if (ButtonClose) ButtonClose->onClick.AddListener([this] { Close(); });

  LocalizeTexts();
}

// Runs at the end of Start and again after a language change, so whatever is written here has to
// bear being written twice. Texts with a fixed key go through SetLocalized; those built from a
// value are formatted anew.
void PopupOption::LocalizeTexts() {
  engine::Node* panel = popupGroup ? popupGroup->node() : nullptr;
  PopupWidgets::SetLocalized(ChildText(TitleObject, "Text"), "Options_Title");
  PopupWidgets::SetLocalized(ChildText(panel, "Music/Label"), "Options_Music");
  PopupWidgets::SetLocalized(ChildText(panel, "Sound/Label"), "Options_Sound");
  PopupWidgets::SetLocalized(ChildText(panel, "Vibrate/Label"), "Options_Vibration");
  PopupWidgets::SetLocalized(PopupWidgets::CaptionOf(ButtonRateUs), "Rate_Yes");
  PopupWidgets::SetLocalized(ChildText(panel, "Notation/Label"), "Options_Notation");
  PopupWidgets::SetLocalized(ChildText(panel, "Language/Label"), "Options_Language");
  PopupWidgets::SetLocalized(ChildText(panel, "ReducedMotion/Label"), "Options_ReducedMotion");
  PopupWidgets::SetLocalized(ChildText(panel, "LargerText/Label"), "Options_LargerText");
  PopupWidgets::SetLocalized(PopupWidgets::CaptionOf(ButtonStatistics), "Options_Statistics");
  PopupWidgets::SetLocalized(PopupWidgets::CaptionOf(ButtonAchievements), "Options_Achievements");
  PopupWidgets::SetLocalized(PopupWidgets::CaptionOf(ButtonExport), "Options_Export");
  PopupWidgets::SetLocalized(PopupWidgets::CaptionOf(ButtonImport), "Options_Import");
  PopupWidgets::UseGameFont({TextMessage});
  if (engine::Text* version = ChildText(panel, "TextVersion")) {
    // The station's version text comes first; the one from the game options stands in when it is
    // empty.
    const std::string& station = UIStation::Instance()->AppVertion;
    version->font = LocalizationTable::DefaultFont;
    version->text = Common::Format(LocalizationTable::LocalizationText("Options_Version"),
                                   {station.empty() ? GameOptions::Get().appVersion : station});
  }
  // The "On"/"Off" words need the font and texts now loaded.
  SetBGMSprite();
  SetSoundSprite();
  SetVibrateSprite();
  RefreshSettings();
}

// Runs at every opening, whereas Start runs once: settings changed elsewhere since the last time
// are picked up here.
void PopupOption::Show() {
  GUIBase::Show();
  ShowPopupScaleThenClose(popupGroup, ButtonClose);
  SetBGMSprite();
  SetSoundSprite();
  SetVibrateSprite();
  RefreshSettings();
  // A confirmation left open in an earlier showing is dropped, so both taps of an import have to
  // fall within one showing.
  pendingImport_.reset();
  Message("");
}

void PopupOption::SwitchBGMMute(engine::PointerEventData*) {
  MusicSystem::Instance()->SetBGMMute(!PreferenceSystem::IsMuteBGM());
  // The flag is read again after the change: the vibration answers switching music on, not off.
  if (!PreferenceSystem::IsMuteBGM()) iGameSession::TryVibrate();
  SetBGMSprite();
}

void PopupOption::SwitchSoundMute(engine::PointerEventData*) {
  MusicSystem::Instance()->SetSoundMute(!PreferenceSystem::IsMuteSound());
  if (!PreferenceSystem::IsMuteSound()) iGameSession::TryVibrate();
  SetSoundSprite();
}

// The stored flag is the reverse of what the row shows: true means vibration is off.
void PopupOption::SwitchVibrateClose(engine::PointerEventData*) {
  PreferenceSystem::SetIsCloseVibrate(!PreferenceSystem::IsCloseVibrate());
  // Switched on: a vibration confirms it.
  if (!PreferenceSystem::IsCloseVibrate()) iGameSession::TryVibrate();
  SetVibrateSprite();
}

// Draws one toggle row from its flag: the second picture and "Off" when `off` is set, the first
// picture and "On" otherwise. For the vibration row `off` is IsCloseVibrate, for the other two the
// mute flag.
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
  // The hook is an optional function: where none is installed, a tap on the title does nothing.
  if (const auto& toggle = DevHooks::Instance()->toggleFrameRate) toggle();
}

void PopupOption::SetMusicVolume(float volume) {
  // Stored before ApplyVolumes, which takes no argument and so has to find the new volume in the
  // preferences.
  PreferenceSystem::SetMusicVolume(volume);
  if (MusicSystem* music = MusicSystem::Instance()) music->ApplyVolumes();
}

void PopupOption::SetSoundVolume(float volume) {
  PreferenceSystem::SetSoundVolume(volume);
  if (MusicSystem* music = MusicSystem::Instance()) music->ApplyVolumes();
}

namespace {

// A sample amount in each notation, as the choice's caption.
const BigNumber& Sample() {
  // Built once, at first use. Showing the same number in every notation lets the player compare
  // the formats directly on the button.
  static const BigNumber sample(123456789);
  return sample;
}

// Steps round in a circle: Letters, Scientific, Engineering and back to Letters. Without a default
// case the compiler can warn when a new notation is added but not handled; a stored value outside
// the three ends at Letters.
eNotation NextNotation(eNotation n) {
  switch (n) {
    case eNotation::Letters:
      return eNotation::Scientific;
    case eNotation::Scientific:
      return eNotation::Engineering;
    case eNotation::Engineering:
      break;
  }
  return eNotation::Letters;
}

// For captions made from a value rather than a fixed key. The font is set each time because a
// language change can replace the default font.
void SetCaption(engine::Button* b, const std::string& text) {
  if (engine::Text* t = PopupWidgets::CaptionOf(b)) {
    t->font = LocalizationTable::DefaultFont;
    t->text = text;
  }
}

std::string OnOff(bool on) {
  return LocalizationTable::LocalizationText(on ? "Options_On" : "Options_Off");
}

}  // namespace

void PopupOption::RefreshSettings() {
  // Setting the value silently keeps the slider from calling SetMusicVolume and storing what was
  // just read.
  if (MusicVolume) MusicVolume->SetValueWithoutNotify(PreferenceSystem::MusicVolume());
  if (SoundVolume) SoundVolume->SetValueWithoutNotify(PreferenceSystem::SoundVolume());
  SetCaption(ButtonNotation, Common::BigNumberString(Sample(), PreferenceSystem::NumberNotation()));
  SetCaption(ButtonLanguage, LocalizationTable::LocalizationText("Language_Name"));
  SetCaption(ButtonReducedMotion, OnOff(PreferenceSystem::IsReducedMotion()));
  SetCaption(ButtonLargerText, OnOff(PreferenceSystem::IsLargerText()));
}

void PopupOption::SwitchNotation() {
  MusicSystem::Instance()->PlaySound(SoundName::ButtonYes);
  PreferenceSystem::SetNumberNotation(NextNotation(PreferenceSystem::NumberNotation()));
  // Every amount on show is drawn again in the new notation.
  ValueSystem* vs = ValueSystem::Instance();
  // Sends out the current amounts again, with no change to them, so that their listeners redraw.
  // The notation has to be stored first, or they would draw the old one.
  vs->NotifyMoney(vs->Money());
  vs->NotifyShowMoney(vs->ShowMoney());
  RefreshSettings();
}

void PopupOption::SwitchLanguage() {
  MusicSystem::Instance()->PlaySound(SoundName::ButtonYes);
  // Moves on to the language after the current one; the switch has to be done before LocalizeTexts
  // reads any text.
  LanguageSwitch::Apply(LanguageSwitch::Next(LocalizationTable::language));
  LocalizeTexts();  // the options' own texts, including those built from a value
  RefreshSettings();
}

void PopupOption::SwitchReducedMotion() {
  MusicSystem::Instance()->PlaySound(SoundName::ButtonYes);
  PreferenceSystem::SetIsReducedMotion(!PreferenceSystem::IsReducedMotion());
  RefreshSettings();
}

void PopupOption::SwitchLargerText() {
  MusicSystem::Instance()->PlaySound(SoundName::ButtonYes);
  PreferenceSystem::SetIsLargerText(!PreferenceSystem::IsLargerText());
  // Takes no argument, so the new preference has to be stored before this call for it to take
  // effect at once.
  PreferenceSystem::ApplyDisplaySettings();
  RefreshSettings();
}

void PopupOption::Message(const std::string& text) {
  if (TextMessage) TextMessage->text = text;
}

void PopupOption::ExportSave() {
  MusicSystem::Instance()->PlaySound(SoundName::ButtonYes);
  // Exporting calls off an import that waits for its second tap; the next import tap searches for
  // the latest file again.
  pendingImport_.reset();
  // The save as of now, stamped as the quit save would be.
  PlayerDataSystem* pd = PlayerDataSystem::Instance();
  pd->SetAppVersion(GameOptions::Get().appVersion);
  pd->SetCloseTime(engine::Clock::Now());
  // Counts still held back have to reach the player data before it is written, or the exported
  // file would lack them.
  ValueSystem::Instance()->FlushStats();
  const std::string path = SaveTransfer::ExportPath(GameOptions::Get().dataDir);
  std::string error;
  // Both outcomes are reported in the message line: the full path on success, so the player can
  // find the file, or the error text.
  if (SaveTransfer::WriteFile(path, pd->PlayerData, &error)) {
    engine::Log::Info("Exported the saved game to " + path);
    Message(Common::Format(LocalizationTable::LocalizationText("Save_Exported"), {path}));
  } else {
    engine::Log::Info("Export to " + path + " failed: " + error);
    Message(Common::Format(LocalizationTable::LocalizationText("Save_ExportFailed"), {error}));
  }
}

// Works in two steps on the same button. The first tap finds the latest export, checks it and
// keeps the result in pendingImport_; the second tap, seen by pendingImport_ being set, installs
// it. Nothing of the running game's save is replaced before that second tap.
void PopupOption::ImportSave() {
  MusicSystem::Instance()->PlaySound(SoundName::ButtonYes);
  const std::string& folder = GameOptions::Get().dataDir;
  if (pendingImport_) {
    std::string error;
    PlayerDataSystem* pd = PlayerDataSystem::Instance();
    // IsDelete is set only when the install succeeded; after a failure the flag is left as it was
    // and the error is shown.
    if (SaveTransfer::Install(*pd, *pendingImport_, &error)) {
      // The running game would write its own state over the import at the next save: from now
      // on this session saves nothing, and the next start plays the imported game.
      PreferenceSystem::IsDelete = true;
      engine::Log::Info("Imported a saved game; it is played from the next start");
      Message(LocalizationTable::LocalizationText("Save_Imported"));
    } else {
      Message(Common::Format(LocalizationTable::LocalizationText("Save_ImportFailed"), {error}));
    }
    // Cleared on success and failure alike: another import starts again with finding and checking
    // a file.
    pendingImport_.reset();
    SetCaption(ButtonImport, LocalizationTable::LocalizationText("Options_Import"));
    return;
  }
  const std::optional<std::string> latest = SaveTransfer::LatestExport(folder);
  // No export in the folder: the message names the folder, so the player knows where to put one.
  if (!latest) {
    Message(Common::Format(LocalizationTable::LocalizationText("Save_NoFile"), {folder}));
    return;
  }
  SaveTransfer::Checked checked =
      SaveTransfer::ReadFile(*latest, &PlayerDataSystem::Instance()->Content());
  // A refused file leaves pendingImport_ empty, so the next tap searches again instead of
  // installing.
  if (!checked.data) {
    engine::Log::Info("Import of " + *latest + " refused: " + checked.error);
    Message(
        Common::Format(LocalizationTable::LocalizationText("Save_ImportFailed"), {checked.error}));
    return;
  }
  pendingImport_ = std::move(checked.data);
  // Only the file name is shown, without its folder, which keeps the question short. The button
  // then reads "Yes" for the second tap.
  Message(Common::Format(LocalizationTable::LocalizationText("Save_ImportConfirm"),
                         {std::filesystem::path(*latest).filename().string()}));
  SetCaption(ButtonImport, LocalizationTable::LocalizationText("Common_Yes"));
}

// Fills the shared page and puts it in place of the options. Statistics and achievements use the
// same nodes, so each call has to set every line anew, including those it leaves empty.
void PopupOption::ShowPage(const std::string& titleKey,
                           const std::vector<std::pair<std::string, std::string>>& lines) {
  engine::Node* page = node()->Find("Page");
  if (!page) return;
  PopupWidgets::SetLocalized(ChildText(page, "Title/Text"), titleKey);
  for (int i = 0; i < kPageLines; ++i) {
    engine::Node* line = page->Find("Line" + std::to_string(i));
    if (!line) continue;
    // Entries beyond kPageLines are not shown. Lines without an entry are switched off, or text
    // from a longer list shown before would remain.
    const bool used = i < static_cast<int>(lines.size());
    line->SetActive(used);
    if (!used) continue;
    for (auto [name, text] : {std::pair{"Label", lines[i].first}, {"Value", lines[i].second}}) {
      if (engine::Text* t = ChildText(line, name)) {
        t->font = LocalizationTable::DefaultFont;
        t->text = text;
      }
    }
  }
  if (auto* back = PopupWidgets::Child<engine::Button>(page, "ButtonBack")) {
    PopupWidgets::SetLocalized(PopupWidgets::CaptionOf(back), "Common_Back");
    // The page is opened many times but its button may get the listener only once; a second one
    // would make a single tap run HidePage twice.
    if (!pageWired_) {
      engine::Weak<PopupOption> self(this);
      back->onClick.AddListener([self] {
        if (PopupOption* p = self.Get()) p->HidePage();
      });
      pageWired_ = true;
    }
  }
  // The options are switched off underneath, so their controls cannot be tapped while the page is
  // open.
  page->SetActive(true);
  if (popupGroup) popupGroup->node()->SetActive(false);
}

// Goes back to the options as they were left; their nodes were only inactive, so nothing has to be
// built again.
void PopupOption::HidePage() {
  MusicSystem::Instance()->PlaySound(SoundName::ButtonNo);
  if (engine::Node* page = node()->Find("Page")) page->SetActive(false);
  if (popupGroup) popupGroup->node()->SetActive(true);
}

std::vector<std::pair<std::string, std::string>> PopupOption::StatisticsLines() {
  // Brings the counts up to date before they are read from the scene data.
  ValueSystem::Instance()->FlushStats();
  const SceneData& scene = PlayerDataSystem::Instance()->NowSceneData();
  const PlayStats& s = scene.Stats;
  // The amounts are saved as text. One that cannot be read is shown as 0 instead of failing the
  // whole page.
  auto amount = [](const std::string& text) {
    const auto v = BigNumber::TryParse(text);
    return Common::BigNumberString(v ? *v : BigNumber(0));
  };
  // A doge counts as owned from level 1; entries at level 0 are in the table but not owned.
  int owned = 0;
  for (const auto& [id, doge] : scene.Doges)
    if (doge.Level > 0) ++owned;
  // The modulo comes before the division: 7384 seconds give 7384 / 3600 = 2 hours and 184 / 60 = 3
  // minutes, shown as "2h 03m" with the seconds dropped.
  const int h = s.SecondsPlayed / 3600, m = s.SecondsPlayed % 3600 / 60;
  const engine::DateTime& d = s.PlayStarted;
  // A date with a four-digit year takes ten characters and the closing zero, so 16 are enough;
  // snprintf cuts off anything longer.
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", d.Year(), d.Month(), d.Day());
  auto L = [](const char* key) { return LocalizationTable::LocalizationText(key); };
  return {{L("Stats_TotalEarned"), amount(s.TotalEarned)},
          {L("Stats_LapsRun"), std::to_string(s.LapsRun)},
          {L("Stats_DogesOwned"), std::to_string(owned)},
          {L("Stats_TimePlayed"),
           std::to_string(h) + "h " + (m < 10 ? "0" : "") + std::to_string(m) + "m"},
          {L("Stats_AdsWatched"), std::to_string(s.AdsWatched)},
          {L("Stats_BoostsTaken"), std::to_string(s.BoostsTaken)},
          {L("Stats_HighestLapPay"), amount(s.HighestLapPay)},
          {L("Stats_PlayStarted"), date}};
}

void PopupOption::ShowStatistics() {
  MusicSystem::Instance()->PlaySound(SoundName::ButtonYes);
  ShowPage("Options_Statistics", StatisticsLines());
}

void PopupOption::ShowAchievements() {
  MusicSystem::Instance()->PlaySound(SoundName::ButtonYes);
  // Pays what has been reached before the list is read, so that those achievements already appear
  // as paid.
  PlayRecord::PayReached();
  std::vector<std::pair<std::string, std::string>> lines;
  std::vector<Achievement> all = PlayRecord::List();
  // The paid ones last, the nearest to done first: what is left to do is on top.
  std::stable_sort(all.begin(), all.end(), [](const Achievement& a, const Achievement& b) {
    if (a.paid != b.paid) return !a.paid;
    // Compares progress / goal by cross-multiplying, which avoids the rounding of an integer
    // division. For 3 of 10 against 1 of 2 it compares 3 * 2 = 6 with 1 * 10 = 10, so 1 of 2 comes
    // first. Equal shares keep the order of the list.
    return a.progress * b.goal > b.progress * a.goal;
  });
  for (const Achievement& a : all) {
    // With more achievements than lines the end of the sorted list is cut off, so paid ones are
    // the first to be left out.
    if (static_cast<int>(lines.size()) == kPageLines) break;
    const std::string gems = Common::Format(PopupWidgets::LocalizedOr("Gem_Price", "{0} gems"),
                                            {std::to_string(a.gems)});
    // A paid entry shows just its reward, such as "+5 gems"; an open one shows its progress first,
    // such as "3/10  5 gems".
    lines.push_back({a.title, a.paid ? "+" + gems
                                     : std::to_string(a.progress) + "/" + std::to_string(a.goal) +
                                           "  " + gems});
  }
  ShowPage("Options_Achievements", lines);
}

// Opens the rating address outside the game and leaves the popup open.
void PopupOption::RateUs() {
  MusicSystem::Instance()->PlaySound(SoundName::ButtonYes);
  engine::Device::UrlOpener().Open(RATE_URL());
}

// The close button's path: the sound belongs to the tap, so code that calls Hide directly closes
// silently.
void PopupOption::Close() {
  MusicSystem::Instance()->PlaySound(SoundName::ButtonNo);
  Hide();
}

void PopupOption::Hide() {
  GUIBase::Hide();
  // Releases the queue here and not in Close, so that every closing that goes through Hide lets
  // the next popup come up.
  UIStation::ReleaseLine(eUI::Option);
}

}  // namespace game
