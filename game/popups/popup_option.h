// PopupOption: the options. Three toggles (music, sounds, vibration) whose icons follow the
// stored preferences, with music and sound volume sliders; the number notation, the language
// (applied at once), reduced motion and larger text; the statistics and achievements pages;
// save export and import; a button to the game's store page, the game's version, and a hidden
// switch: tapping the title shows or hides the frame-rate readout. Queued as eUI::Option, no
// parameters.
#pragma once

#include <any>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/sprite.h"
#include "game/save/player_data.h"
#include "game/ui/gui_base.h"

namespace engine {
class Button;
class Image;
class Node;
class RectTransform;
class Slider;
class Text;
struct PointerEventData;
}  // namespace engine

namespace game {

class PopupOption : public GUIBase {
 public:
  // Scene references, found by name ("PopupGroup", "PopupGroup/Music/Toggle",
  // "PopupGroup/Sound/Toggle", "PopupGroup/Vibrate/Toggle", "PopupGroup/ButtonRateUs",
  // "PopupGroup/ButtonClose", "PopupGroup/Title").
  engine::RectTransform* popupGroup = nullptr;
  // Each toggle: [0] the feature on, [1] off.
  std::array<engine::Sprite, 2> SpriteBGM{};
  engine::Image* BGM = nullptr;
  std::array<engine::Sprite, 2> SpriteSound{};
  engine::Image* Sound = nullptr;
  std::array<engine::Sprite, 2> SpriteVibrate{};
  engine::Image* Vibrate = nullptr;
  engine::Button* ButtonRateUs = nullptr;
  engine::Button* ButtonClose = nullptr;
  engine::Node* TitleObject = nullptr;
  // ("PopupGroup/Music/Volume", "PopupGroup/Sound/Volume", "PopupGroup/<row>/Choice" of the
  // rows Notation, Language, ReducedMotion and LargerText, "PopupGroup/Button<name>",
  // "PopupGroup/TextMessage").
  engine::Slider* MusicVolume = nullptr;
  engine::Slider* SoundVolume = nullptr;
  engine::Button* ButtonNotation = nullptr;
  engine::Button* ButtonLanguage = nullptr;
  engine::Button* ButtonReducedMotion = nullptr;
  engine::Button* ButtonLargerText = nullptr;
  engine::Button* ButtonStatistics = nullptr;
  engine::Button* ButtonAchievements = nullptr;
  engine::Button* ButtonExport = nullptr;
  engine::Button* ButtonImport = nullptr;
  engine::Text* TextMessage = nullptr;

  // The store page the rate button opens.
  static std::string RATE_URL();

  // The queue's entry (parameters ignored).
  static void PopShow(const std::vector<std::any>& parameters);
  static void PopShow();

  void Awake() override;
  // First frame: taps on the three toggles and the title, the two buttons.
  void Start() override;

  void Show() override;
  void SwitchBGMMute(engine::PointerEventData* e = nullptr);
  void SwitchSoundMute(engine::PointerEventData* e = nullptr);
  void SwitchVibrateClose(engine::PointerEventData* e = nullptr);
  void SetBGMSprite();
  void SetSoundSprite();
  void SetVibrateSprite();
  void ShowFPS(engine::PointerEventData* e = nullptr);
  void SetMusicVolume(float volume);
  void SetSoundVolume(float volume);
  // Each steps to the next choice and stores it.
  void SwitchNotation();
  void SwitchLanguage();
  void SwitchReducedMotion();
  void SwitchLargerText();
  // Writes the saved game to a dated file in the data folder and shows its path.
  void ExportSave();
  // First tap: checks the newest export in the data folder and asks; second tap: makes it the
  // saved game (played from the next start; this session saves nothing more).
  void ImportSave();
  void ShowStatistics();
  void ShowAchievements();
  // The statistics as (label, value) lines, in the page's order.
  static std::vector<std::pair<std::string, std::string>> StatisticsLines();
  void HidePage();
  // Lines the statistics and achievements page holds.
  static constexpr int kPageLines = 12;
  // The captions of the choice rows and the sliders, from the stored settings.
  void RefreshSettings();
  void RateUs();
  void Close();
  void Hide() override;

  static void RegisterTemplate();

 private:
  // The toggle's image and its "On"/"Off" text.
  void SetToggle(engine::Image* image, const std::array<engine::Sprite, 2>& sprites, bool off);
  // Every text of the options in the current language.
  void LocalizeTexts();
  void Message(const std::string& text);
  void ShowPage(const std::string& titleKey,
                const std::vector<std::pair<std::string, std::string>>& lines);
  bool pageWired_ = false;
  // The export the next Import tap installs, once checked and asked about.
  std::optional<PlayerData> pendingImport_;
};

// Registers the templates of the album (with its element), the share card (with the doges'
// share pictures), the rate request and the options.
void RegisterMenuPopupTemplates();

}  // namespace game
