// PopupAlbum: the doge album. Every doge of the doge table, in table order, as one picture of a
// scrolling grid (an ElementAlbum each): owned doges in colour, the others as black
// silhouettes. Tapping an owned doge opens its share card. Queued as eUI::Album, no parameters.
#pragma once

#include <any>
#include <vector>

#include "engine/core/object.h"
#include "game/ui/gui_base.h"

namespace engine {
class Button;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace game {

class ElementAlbum;

class PopupAlbum : public GUIBase {
 public:
  // Scene references, found by name when the popup is created ("PanelPopupGroup",
  // "PanelPopupGroup/AlbumScroll", "PanelPopupGroup/ButtonClose").
  engine::RectTransform* PanelPopupGroup = nullptr;
  engine::ScrollRect* AlbumScroll = nullptr;
  engine::Button* ButtonClose = nullptr;
  // One element per doge, in doge table order.
  std::vector<engine::Weak<ElementAlbum>> ElementAlbums;

  // The queue's entry (parameters ignored).
  static void PopShow(const std::vector<std::any>& parameters);
  static void PopShow();

  // Creation: the references, then InitElement().
  void Awake() override;
  // First frame: ButtonClose closes.
  void Start() override;

  void InitElement();
  void Show() override;
  // Recolours every element from the saved doges.
  void UpdateData();
  void Close();
  void Hide() override;
  // Hides or shows the popup without touching the queue (the share card's screenshot).
  void TempHide(bool hide);

  ElementAlbum* Element(size_t i) const;

  // Registers the "PopupAlbum" (bundle ui) and "ElementAlbum" (bundle element) templates.
  static void RegisterTemplate();
};

}  // namespace game
