// PopupOption: the options. Three toggles (music, sounds, vibration) whose icons follow the
// stored preferences, a button to the game's store page, the game's version, and a hidden
// switch: tapping the title shows or hides the frame-rate readout. Queued as eUI::Option, no
// parameters.
#pragma once

#include <any>
#include <array>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "game/ui/gui_base.h"

namespace engine {
class Button;
class Image;
class Node;
class RectTransform;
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
  void RateUs();
  void Close();
  void Hide() override;

  static void RegisterTemplate();

 private:
  // The toggle's image and its "On"/"Off" text.
  void SetToggle(engine::Image* image, const std::array<engine::Sprite, 2>& sprites, bool off);
};

// Registers the templates of the album (with its element), the share card (with the doges'
// share pictures), the rate request and the options.
void RegisterMenuPopupTemplates();

}  // namespace game
