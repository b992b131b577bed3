/*
 * Builds popup pieces as nodes under a given parent and returns the component or node the caller
 * goes on to configure. The richer pieces are made from the simpler ones: Title and Button go
 * through Text, and CloseButton through Button. Captions are tied to their buttons only by the
 * child name "Text", which CaptionOf looks up and the caption helpers depend on. The remaining
 * helpers fill in fonts, localised texts and tap listeners on nodes already built.
 */
#include "game/ui/popup_widgets.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_listener.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/base/common.h"
#include "game/data/localization_table.h"

namespace game {

namespace {

// Passes a missing button or caption on as nullptr, so both PlaceCaption versions do nothing in
// that case.
engine::RectTransform* CaptionRect(engine::Button* button) {
  engine::Text* caption = PopupWidgets::CaptionOf(button);
  return caption ? caption->node()->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

std::unique_ptr<engine::Node> PopupWidgets::Root(const std::string& name) {
  auto root = std::make_unique<engine::Node>(name);
  root->AddComponent<engine::RectTransform>()->Stretch();
  return root;
}

engine::Image* PopupWidgets::Dim(engine::Node* parent) {
  return Dim(parent, "Dim", Common::HexToColor("00000099"));
}

engine::Image* PopupWidgets::Dim(engine::Node* parent, const std::string& name,
                                 engine::Color color) {
  engine::Node* n = engine::UiBuilder::CreateStretched(parent, name)->node();
  // Unlike Image(), this leaves raycastTarget as the component sets it, since the backdrop has to
  // catch taps.
  auto* image = n->AddComponent<engine::Image>();
  image->color = color;
  return image;
}

engine::Node* PopupWidgets::Panel(engine::Node* parent, const std::string& name,
                                  engine::Vec2 position, engine::Vec2 size) {
  engine::Node* n = Rect(parent, name, position, size);
  n->AddComponent<engine::Image>(engine::Sprite("ui", "Panel"));
  return n;
}

engine::Node* PopupWidgets::Rect(engine::Node* parent, const std::string& name,
                                 engine::Vec2 position, engine::Vec2 size) {
  return engine::UiBuilder::CreateRect(parent, name, position, size)->node();
}

engine::Image* PopupWidgets::Image(engine::Node* parent, const std::string& name,
                                   engine::Vec2 position, engine::Vec2 size,
                                   const engine::Sprite& sprite, bool preserveAspect) {
  engine::Image* image = engine::UiBuilder::CreateImage(parent, name, sprite, position, size);
  image->preserveAspect = preserveAspect;
  // Lets a tap on the picture reach the button or panel it decorates.
  image->raycastTarget = false;
  return image;
}

engine::Text* PopupWidgets::Text(engine::Node* parent, const std::string& name,
                                 engine::Vec2 position, engine::Vec2 size, float fontSize,
                                 engine::Color color) {
  engine::Text* text =
      engine::UiBuilder::CreateText(parent, name, "", fontSize, position, size, color);
  text->bestFit = true;
  text->raycastTarget = false;
  return text;
}

engine::Text* PopupWidgets::Title(engine::Node* parent, const std::string& name,
                                  engine::Vec2 position, engine::Vec2 size, float fontSize,
                                  engine::Color outline, engine::Color color) {
  // Going through Text keeps the fit to the rectangle and lets taps pass.
  engine::Text* text = Text(parent, name, position, size, fontSize, color);
  text->style = engine::FontStyle::Bold;
  text->outlineWidth = 3;
  text->outlineColor = outline;
  return text;
}

engine::Button* PopupWidgets::Button(engine::Node* parent, const std::string& name,
                                     engine::Vec2 position, engine::Vec2 size,
                                     const std::string& sprite, const PopupCaptionLayout& caption) {
  engine::Button* button = engine::UiBuilder::CreateButton(
      parent, name, engine::Sprite("ui", sprite), /*label=*/"", position, size);
  button->pressedScale = 0.94f;
  // The child must be called "Text" for CaptionOf to find it. With the default layout a 300 by 120
  // button gets a 260 by 90 caption, 4 units off its centre.
  engine::Text* text = Text(button->node(), "Text", caption.offset, size - caption.margin,
                            caption.fontSize, engine::Color::White());
  text->outlineWidth = 2;
  return button;
}

engine::Button* PopupWidgets::CloseButton(engine::Node* parent, engine::Vec2 position) {
  engine::Button* close = Button(parent, "ButtonClose", position, {112, 112}, "Button_Grey");
  // Button takes its sprite from the "ui" bundle, so the icon from "icon" replaces it afterwards.
  close->node()->GetComponent<engine::Image>()->sprite = engine::Sprite("icon", "Close");
  // Needs no null check, as Button has just made the caption. It is switched off rather than
  // removed.
  CaptionOf(close)->node()->SetActive(false);
  return close;
}

engine::Text* PopupWidgets::CaptionOf(const engine::Button* button) {
  return button ? Child<engine::Text>(button->node(), "Text") : nullptr;
}

void PopupWidgets::PlaceCaption(engine::Button* button, engine::Vec2 position) {
  if (engine::RectTransform* rect = CaptionRect(button)) rect->SetAnchoredPosition(position);
}

void PopupWidgets::PlaceCaption(engine::Button* button, engine::Vec2 position, engine::Vec2 size) {
  if (engine::RectTransform* rect = CaptionRect(button)) {
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
  }
}

// The text is that of the language in force at the call. As the label then holds exactly a table
// text, LanguageSwitch::Relabel can recognise and swap it later; anything added to it would break
// that match.
void PopupWidgets::SetLocalized(engine::Text* text, const std::string& key) {
  if (!text) return;
  text->font = LocalizationTable::DefaultFont;
  text->text = LocalizationTable::LocalizationText(key);
}

// An empty result counts as missing. The fallback must not be null, because a std::string is made
// from it.
std::string PopupWidgets::LocalizedOr(const std::string& key, const char* fallback) {
  std::string s = LocalizationTable::LocalizationText(key);
  return s.empty() ? fallback : s;
}

void PopupWidgets::UseGameFont(std::initializer_list<engine::Text*> texts) {
  for (engine::Text* t : texts)
    if (t) t->font = LocalizationTable::DefaultFont;
}

// Repeated calls on a node return the same listener, so callers share it and whatever was set on
// it before.
engine::PointerListener* PopupWidgets::Listener(engine::Node* node) {
  if (!node) return nullptr;
  auto* listener = node->GetComponent<engine::PointerListener>();
  return listener ? listener : node->AddComponent<engine::PointerListener>();
}

}  // namespace game
