// PopupRate: the request to rate the game, queued by the level-up at levels 10, 13, ..., 25
// while the player has not rated. Rating opens the game's store page and is remembered
// (IsRate), so the request never comes again; "later" only closes it. Queued as eUI::Rate,
// no parameters.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "game/ui/gui_base.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace game {

class PopupRate : public GUIBase {
 public:
  // The game's identifier in the phone's store.
  static constexpr const char* APPLICATION_IDENTIFIER = "com.dogedash.idle";
  // The store page of the game: "market://details?id=" and the identifier.
  static std::string RATE_URL();
  // Seconds between the rate tap and the popup closing.
  static constexpr float HIDE_DELAY = 0.25f;

  // Scene references, found by name ("PanelPopupGroup", "PanelPopupGroup/ButtonRate",
  // "PanelPopupGroup/ButtonClose").
  engine::RectTransform* PanelPopupGroup = nullptr;
  engine::Button* ButtonRate = nullptr;
  engine::Button* ButtonClose = nullptr;

  // The queue's entry (parameters ignored).
  static void PopShow(const std::vector<std::any>& parameters);
  static void PopShow();

  void Awake() override;
  // First frame: the buttons are wired.
  void Start() override;
  void OnDestroy() override;

  void Show() override;
  void Rate();
  void Close();
  void Hide() override;

  static void RegisterTemplate();

 private:
  engine::Handle hideLater_;
};

}  // namespace game
