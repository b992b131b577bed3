#include "game/city/city_parts.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/input/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_listener.h"
#include "engine/ui/text.h"
#include "game/base/data_error.h"
#include "game/data/localization_table.h"
#include "game/base/common.h"
#include "game/ui/popup_widgets.h"

namespace game::city_parts {

engine::Color HouseColor(const std::string& hex) {
  try {
    return Common::HexToColor(hex);
  } catch (const DataError& e) {
    engine::Log::Error(std::string("house colour: ") + e.what());
    return engine::Color::White();
  }
}

engine::Node* WorldNode(engine::Node* parent, const std::string& name, engine::Vec2 position) {
  engine::Node* n = parent->CreateChild(name);
  n->SetLocalPosition(position);
  return n;
}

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
  return text;
}

}  // namespace

engine::Text* UiText(engine::Node* parent, const std::string& name, engine::Vec2 position,
                     engine::Vec2 size, float fontSize, engine::Color color) {
  return CityStyle(PopupWidgets::Text(parent, name, position, size, fontSize, color));
}

engine::Button* UiButton(engine::Node* parent, const std::string& name, const char* sprite,
                         engine::Vec2 position, engine::Vec2 size, float fontSize) {
  engine::Button* button =
      PopupWidgets::Button(parent, name, position, size, sprite, {{0, 6}, {40, 36}, fontSize});
  CityStyle(PopupWidgets::CaptionOf(button))->style = engine::FontStyle::Bold;
  return button;
}

}  // namespace game::city_parts
