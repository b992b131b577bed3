/*
 * Creates the nodes, sprites, texts and buttons from which the city's templates are assembled,
 * each already attached to its parent. The world helpers all place their node through WorldNode,
 * and the UI helpers pass PopupWidgets' pieces through CityStyle. Most return the component they
 * made, so the caller can go on adjusting it, as the sale sign does with its label's wrap width.
 * Parents are used unchecked and must exist.
 */
#include "game/city/city_parts.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/input/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_listener.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/base/common.h"
#include "game/base/data_error.h"
#include "game/data/localization_table.h"
#include "game/ui/popup_widgets.h"

namespace game::city_parts {

// Only a DataError becomes white, so one bad table entry costs a house its colour and not the
// building of the city; other exceptions pass through.
engine::Color HouseColor(const std::string& hex) {
  try {
    return Common::HexToColor(hex);
  } catch (const DataError& e) {
    engine::Log::Error(std::string("house colour: ") + e.what());
    return engine::Color::White();
  }
}

// The position is relative to the parent, so offsets add up: a house's "Badge2" at y -0.4 under
// "BadgeRoot" at y 0.25 sits at -0.15 from the house's centre.
engine::Node* WorldNode(engine::Node* parent, const std::string& name, engine::Vec2 position) {
  engine::Node* n = parent->CreateChild(name);
  n->SetLocalPosition(position);
  return n;
}

// A higher order draws in front: the mask's buttons use kOrderMask + 2 = 42 to lie over the fog at
// 40. The size is in world units.
engine::SpriteRenderer* WorldSprite(engine::Node* parent, const std::string& name,
                                    const engine::Sprite& sprite, engine::Vec2 position,
                                    engine::Vec2 size, int order) {
  auto* sr = WorldNode(parent, name, position)->AddComponent<engine::SpriteRenderer>(sprite);
  sr->size = size;
  sr->sortingOrder = order;
  return sr;
}

engine::WorldText* WorldLabel(engine::Node* parent, const std::string& name,
                              const std::string& text, engine::Vec2 position, float fontSize,
                              engine::Color color, int order) {
  auto* t = WorldNode(parent, name, position)->AddComponent<engine::WorldText>(text);
  t->font = LocalizationTable::SdfDefaultFont;
  t->fontSize = fontSize;
  t->color = color;
  t->style = engine::FontStyle::Bold;
  t->sortingOrder = order;
  return t;
}

// The offset shifts the tap box from the node's origin. A map marker has its pivot at its foot and
// asks for height 1.0 at offset 0.45, so its box runs from -0.05 to 0.95 and covers the 0.84 high
// picture.
engine::PointerListener* MakeTappable(engine::Node* node, engine::Vec2 size, engine::Vec2 offset) {
  engine::Collider2D::Box(node, size, offset);
  node->SetTag("House");
  return node->AddComponent<engine::PointerListener>();
}

void AddBob(engine::Node* node, float seconds) {
  auto* animator = node->AddComponent<engine::Animator>();
  engine::AnimationClip bob("Bob", seconds, true);
  bob.Offset("", {{0, {0, 0}}, {seconds * 0.5f, {0, 0.12f}}, {seconds, {0, 0}}});
  animator->AddClip(bob);
  animator->defaultClip = "Bob";
}

namespace {

// The city's texts are in the game's font and shrink no smaller than 16 units.
engine::Text* CityStyle(engine::Text* text) {
  text->minFontSize = 16;
  text->font = LocalizationTable::DefaultFont;
  // Handing the same text back lets callers style it further in one expression, as UiButton does
  // with its bold caption.
  return text;
}

}  // namespace

engine::Text* UiText(engine::Node* parent, const std::string& name, engine::Vec2 position,
                     engine::Vec2 size, float fontSize, engine::Color color) {
  return CityStyle(PopupWidgets::Text(parent, name, position, size, fontSize, color));
}

// The caption is used without a null check, so this relies on PopupWidgets::Button having made
// one. Callers may move it afterwards, as PriceButton and the upgrade slots do with PlaceCaption.
engine::Button* UiButton(engine::Node* parent, const std::string& name, const char* sprite,
                         engine::Vec2 position, engine::Vec2 size, float fontSize) {
  engine::Button* button =
      PopupWidgets::Button(parent, name, position, size, sprite, {{0, 6}, {40, 36}, fontSize});
  CityStyle(PopupWidgets::CaptionOf(button))->style = engine::FontStyle::Bold;
  return button;
}

engine::RectTransform* RootRect(engine::Node* root, engine::Vec2 size) {
  auto* r = root->AddComponent<engine::RectTransform>();
  r->sizeDelta = size;
  return r;
}

// A bold white outlined text over a button, like the button's caption.
engine::Text* WhiteLabel(engine::Node* parent, const char* name, engine::Vec2 at, engine::Vec2 size,
                         float fontSize) {
  engine::Text* t = UiText(parent, name, at, size, fontSize, engine::Color::White());
  t->style = engine::FontStyle::Bold;
  t->outlineWidth = 2;
  return t;
}

// A price button: the caption "Text" above, the price "Cost" with its coin "Cost/Image" below.
void KeepInkWhenGreyed(engine::Button* button) {
  if (!button) return;
  // From here the button's state tints only its target graphic. The loop below then puts the other
  // graphics back to white, the neutral tint; it reaches just those present at the time of the
  // call, so the button's texts and pictures should be in place first.
  button->tintChildren = false;
  // Whatever tint the children took before stays off them.
  for (engine::Graphic* g : button->node()->GetComponentsInChildren<engine::Graphic>(true))
    if (g != button->targetGraphic.Get()) g->SetTransitionTint(engine::Color::White());
}

engine::Button* PriceButton(engine::Node* parent, const char* name, const char* sprite,
                            engine::Vec2 at, engine::Vec2 size) {
  // The widths follow from size.x, which must be over 100 to leave the price any room. For a
  // button 300 wide the caption gets 250 and the price 200. The coin is a child of the price, at
  // -(200 / 2) - 20 = -120, so with its width of 40 it ends at -100, just where the price's box
  // begins. Shifting the price right by 22 makes up for the coin and keeps the pair roughly
  // centred.
  engine::Button* b = UiButton(parent, name, sprite, at, size, 30);
  PopupWidgets::PlaceCaption(b, {0, 24}, {size.x - 50, 40});
  engine::Text* cost = WhiteLabel(b->node(), "Cost", {22, -20}, {size.x - 100, 42}, 34);
  PopupWidgets::Image(cost->node(), "Image", {-(size.x - 100) / 2 - 20, 0}, {40, 40},
                      engine::Sprite("icon", "Coin_Light"));
  return b;
}

}  // namespace game::city_parts
