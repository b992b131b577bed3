// Small helpers shared by the city's components and templates: building the pieces of a
// template (world sprites, world texts, UI texts and buttons in the city's style) and reading a
// house's colour.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/template_registry.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine {
class RectTransform;
class Button;
class Collider2D;
class Node;
class PointerListener;
class SpriteRenderer;
class Text;
class WorldText;
}  // namespace engine

namespace game {

namespace city_parts {

// Sorting orders of the map, back to front. Runners and waiting doges draw between the houses
// and the markers.
inline constexpr int kOrderBackground = -100;
inline constexpr int kOrderDeco = -90;
inline constexpr int kOrderTrack = -80;
inline constexpr int kOrderLand = -70;
inline constexpr int kOrderWaitMat = -60;
inline constexpr int kOrderBuilding = -40;
inline constexpr int kOrderSign = -40;
inline constexpr int kOrderBadge = -30;
inline constexpr int kOrderMarker = 25;
inline constexpr int kOrderArch = 30;
inline constexpr int kOrderMask = 40;

// The ink of a price and its caption while the player cannot pay: a light grey that stays
// readable on the greyed (darkened) button.
inline constexpr engine::Color kDisabledInk = engine::Color::FromBytes(0xDD, 0xDD, 0xDD);

// A house's colour from its table entry ("RRGGBB"); white (logged) for a malformed one.
engine::Color HouseColor(const std::string& hex);

// ---- world pieces ----
engine::Node* WorldNode(engine::Node* parent, const std::string& name, engine::Vec2 position);
engine::SpriteRenderer* WorldSprite(engine::Node* parent, const std::string& name,
                                    const engine::Sprite& sprite, engine::Vec2 position,
                                    engine::Vec2 size, int order);
engine::WorldText* WorldLabel(engine::Node* parent, const std::string& name,
                              const std::string& text, engine::Vec2 position, float fontSize,
                              engine::Color color, int order);
// A tappable world object: a box collider, the tag "House" (the map's tap forwarding reaches
// it) and a pointer listener.
engine::PointerListener* MakeTappable(engine::Node* node, engine::Vec2 size,
                                      engine::Vec2 offset = {0, 0});
// A looping bob of a marker (0.1 units up and down).
void AddBob(engine::Node* node, float seconds = 1.2f);

// ---- UI pieces (canvas units) ----
// Rectangles and pictures are PopupWidgets' (game/ui/popup_widgets.h); texts and buttons are
// theirs in the city's style: the game's font, shrinking no smaller than 16, bold captions.
engine::Text* UiText(engine::Node* parent, const std::string& name, engine::Vec2 position,
                     engine::Vec2 size, float fontSize, engine::Color color);
// A button image with a bold caption child "Text".
engine::Button* UiButton(engine::Node* parent, const std::string& name, const char* sprite,
                         engine::Vec2 position, engine::Vec2 size, float fontSize = 46);

// The rect of a template's root node, of that size.
engine::RectTransform* RootRect(engine::Node* root, engine::Vec2 size);
// A bold white outlined text over a button, like the button's caption.
engine::Text* WhiteLabel(engine::Node* parent, const char* name, engine::Vec2 at, engine::Vec2 size,
                         float fontSize);
// A price button keeps the ink of its texts when greyed: only its own picture darkens (its
// texts show kDisabledInk, its coin the dark coin), so a price the player cannot pay yet stays
// readable.
void KeepInkWhenGreyed(engine::Button* button);
// A price button: the caption "Text" above, the price "Cost" with its coin "Cost/Image" below.
engine::Button* PriceButton(engine::Node* parent, const char* name, const char* sprite,
                            engine::Vec2 at, engine::Vec2 size);

// A template factory that builds with Build(name) whatever the bundle.
template <std::unique_ptr<engine::Node> (*Build)(const std::string&)>
engine::TemplateFactory Factory() {
  return [](const std::string&, const std::string& n) { return Build(n); };
}

}  // namespace city_parts
}  // namespace game
