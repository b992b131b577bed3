// PopupWidgets: the pieces the game's popups and panels (the heads-up display's canvases too)
// are built from, on top of the engine's UiBuilder: a popup's stretched root and its dim
// backdrop, the framed panel, rectangles, pictures and texts that let taps through, outlined
// titles, buttons with a white caption child "Text" and the round close button; and the small
// helpers their components share once built (finding a child's component, the tap listener,
// the game's font and localised texts). Positions and sizes are canvas units from the parent's
// centre.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/render/sprite.h"

namespace engine {
class Button;
class Image;
class PointerListener;
class Text;
}  // namespace engine

namespace game {

// Where a button's caption "Text" sits: `offset` from the button's centre, the button's size
// less `margin`, written at `fontSize`.
struct PopupCaptionLayout {
  engine::Vec2 offset{0, 4};
  engine::Vec2 margin{40, 30};
  float fontSize = 48;
};

class PopupWidgets {
 public:
  // The ink of texts on the light panel, and its softer shade for secondary lines.
  static constexpr engine::Color kInk{0.29f, 0.18f, 0.10f, 1};
  static constexpr engine::Color kInkSoft{0.48f, 0.34f, 0.22f, 1};
  // The navy outline of the heads-up display's texts.
  static constexpr engine::Color kOutline = engine::Color::FromBytes(0x1d, 0x3f, 0x6e, 0xe6);

  // A popup's root: a parentless node whose rectangle fills the canvas it is put under.
  static std::unique_ptr<engine::Node> Root(const std::string& name);
  // The backdrop "Dim" behind a popup: a stretched, darkening image that catches the taps
  // meant for what lies under the popup.
  static engine::Image* Dim(engine::Node* parent);
  // A backdrop of another name and colour.
  static engine::Image* Dim(engine::Node* parent, const std::string& name, engine::Color color);
  // A framed panel (the "ui/Panel" sprite, filling its rectangle); it catches taps.
  static engine::Node* Panel(engine::Node* parent, const std::string& name, engine::Vec2 position,
                             engine::Vec2 size);

  // A plain rectangle.
  static engine::Node* Rect(engine::Node* parent, const std::string& name, engine::Vec2 position,
                            engine::Vec2 size);
  // A picture that keeps its shape inside the rectangle (or fills it when `preserveAspect` is
  // false); taps pass through.
  static engine::Image* Image(engine::Node* parent, const std::string& name, engine::Vec2 position,
                              engine::Vec2 size, const engine::Sprite& sprite = {},
                              bool preserveAspect = true);
  // A centred text shrunk to fit its rectangle; taps pass through.
  static engine::Text* Text(engine::Node* parent, const std::string& name, engine::Vec2 position,
                            engine::Vec2 size, float fontSize, engine::Color color = kInk);
  // A bold text (white unless `color`) with a 3-unit outline of `outline`, shrunk to fit its
  // rectangle; taps pass through.
  static engine::Text* Title(engine::Node* parent, const std::string& name, engine::Vec2 position,
                             engine::Vec2 size, float fontSize, engine::Color outline,
                             engine::Color color = engine::Color::White());
  // A button on the "ui" sprite `sprite` (pressed, it shrinks a little) with a white outlined
  // caption child "Text" laid out by `caption`.
  static engine::Button* Button(engine::Node* parent, const std::string& name,
                                engine::Vec2 position, engine::Vec2 size, const std::string& sprite,
                                const PopupCaptionLayout& caption = {});
  // The round grey "ButtonClose" of a popup: the close icon, no caption.
  static engine::Button* CloseButton(engine::Node* parent, engine::Vec2 position);

  // The caption "Text" of a button (nullptr for a missing button or caption).
  static engine::Text* CaptionOf(const engine::Button* button);
  // Moves a button's caption (and resizes it).
  static void PlaceCaption(engine::Button* button, engine::Vec2 position);
  static void PlaceCaption(engine::Button* button, engine::Vec2 position, engine::Vec2 size);
  // Shows the localised text of `key` in the game's font (nothing for a null text).
  static void SetLocalized(engine::Text* text, const std::string& key);
  // The localised text of `key`, or `fallback` while the table has none.
  static std::string LocalizedOr(const std::string& key, const char* fallback);
  // Gives the texts (the null ones aside) the game's font.
  static void UseGameFont(std::initializer_list<engine::Text*> texts);

  // The component T of the child of `root` at `path` ("a/b"); nullptr for a null root or when
  // there is no such child.
  template <class T>
  static T* Child(const engine::Node* root, std::string_view path) {
    engine::Node* n = root ? root->Find(path) : nullptr;
    return n ? n->GetComponent<T>() : nullptr;
  }
  // Points `member` at the component T of the child of `root` at `path`, unless it already
  // points somewhere (a reference set before the component woke).
  template <class T>
  static void FindInto(T*& member, const engine::Node* root, std::string_view path) {
    if (!member) member = Child<T>(root, path);
  }
  // The node's tap listener, added when it has none (nullptr for a null node).
  static engine::PointerListener* Listener(engine::Node* node);
};

}  // namespace game
