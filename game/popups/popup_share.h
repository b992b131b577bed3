// PopupShare: the share card of an owned doge, opened from the album (not queued). The doge's
// share picture stands on its city's background with its name under it; the share button
// takes a picture of the card (with the game's logo, without the close button and without the
// album behind it) and hands it to the share sheet.
#pragma once

#include <memory>
#include <string>

#include "game/ui/gui_base.h"

namespace engine {
class Button;
class Image;
class Node;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class PopupShare : public GUIBase {
 public:
  // Scene references, found by name when the popup is created ("PanelPopupGroup",
  // "PanelPopupGroup/Card/DogParent", "PanelPopupGroup/Card/ImageBack",
  // "PanelPopupGroup/Card/TextDogName", "PanelPopupGroup/Card/ImageLogo",
  // "PanelPopupGroup/ButtonShare", "PanelPopupGroup/ButtonClose").
  engine::RectTransform* PanelPopupGroup = nullptr;
  engine::Node* DogParent = nullptr;
  engine::Image* ImageBack = nullptr;
  engine::Text* TextDogName = nullptr;
  engine::Image* ImageLogo = nullptr;
  engine::Button* ButtonShare = nullptr;
  engine::Button* ButtonClose = nullptr;
  // The doge's share picture now on the card (from the pool), or none.
  engine::Weak<engine::Node> DogObject;

  // The card from the UI station (its templates registered when missing); nullptr when it
  // cannot be built.
  static PopupShare* Open();

  void Awake() override;
  // First frame: the buttons are wired and the name gets the default font.
  void Start() override;

  using GUIBase::Show;
  void Show(const std::string& id);
  void SetDoge(const std::string& id);
  void HideDoge();
  void Share();
  // Before (true) and after (false) the screenshot.
  void ChangeShareState(bool isShare);
  void Close();
  void Hide() override;

  // Registers the "PopupShare" template (bundle ui) and the doges' share pictures
  // ("{dogeID}_Share" in bundles doge1_1_share .. doge1_3_share).
  static void RegisterTemplate();

 private:
  // Shows or hides the album's own close button under the card.
  void ShowAlbumClose(bool show);
  // The card's title, which the logo replaces in the picture.
  engine::Node* TitleText() const;
  // The album was open when the picture was taken, so it comes back after.
  bool albumWasOpen_ = false;
};

}  // namespace game
