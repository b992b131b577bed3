/*
 * Builds ready-made UI node trees and returns the component the caller is likely to adjust.
 * CreateRect and CreateStretched make a node with its RectTransform, and the larger builders put
 * graphics on those nodes and add child nodes. Controls are wired last, when the parts they point
 * to exist. Child order matters throughout, because drawing follows it and later children end up
 * on top.
 */
#include "engine/ui/ui_builder.h"

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine {

Canvas* UiBuilder::CreateCanvas(Scene& scene, const std::string& name, int sortingOrder,
                                Vec2 reference, float match) {
  Node* n = scene.CreateNode(name);
  auto* scaler = n->AddComponent<CanvasScaler>();
  scaler->referenceResolution = reference;
  scaler->matchWidthOrHeight = match;
  auto* canvas = n->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  // Layout repeats this on every pass. Doing it here as well, after the scaler has its values,
  // sizes the root before the first layout.
  canvas->UpdateRootRect();
  return canvas;
}

RectTransform* UiBuilder::CreateRect(Node* parent, const std::string& name, Vec2 position,
                                     Vec2 size, Vec2 anchor) {
  Node* n = parent->CreateChild(name);
  auto* rt = n->AddComponent<RectTransform>();
  // Equal anchors pin the rectangle to one point of the parent, so sizeDelta is its full size and
  // the position counts from that point.
  rt->anchorMin = rt->anchorMax = anchor;
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(position);
  return rt;
}

RectTransform* UiBuilder::CreateStretched(Node* parent, const std::string& name, float inset) {
  Node* n = parent->CreateChild(name);
  auto* rt = n->AddComponent<RectTransform>();
  rt->Stretch(inset);
  return rt;
}

Image* UiBuilder::CreateImage(Node* parent, const std::string& name, const Sprite& sprite,
                              Vec2 position, Vec2 size, Color color) {
  RectTransform* rt = CreateRect(parent, name, position, size);
  auto* img = rt->node()->AddComponent<Image>(sprite);
  img->color = color;
  return img;
}

Text* UiBuilder::CreateText(Node* parent, const std::string& name, const std::string& text,
                            float fontSize, Vec2 position, Vec2 size, Color color,
                            TextAnchor alignment) {
  RectTransform* rt = CreateRect(parent, name, position, size);
  auto* t = rt->node()->AddComponent<Text>(text);
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = alignment;
  return t;
}

Button* UiBuilder::CreateButton(Node* parent, const std::string& name, const Sprite& sprite,
                                const std::string& label, Vec2 position, Vec2 size,
                                float fontSize) {
  Image* img = CreateImage(parent, name, sprite, position, size);
  auto* button = img->node()->AddComponent<Button>();
  button->targetGraphic = img;
  // An empty label creates no "Text" child at all, so code that looks the child up must allow for
  // its absence.
  if (!label.empty()) {
    RectTransform* tr = CreateStretched(img->node(), "Text", 8);
    auto* t = tr->node()->AddComponent<Text>(label);
    t->fontSize = fontSize;
    t->style = FontStyle::Bold;
    // The label has the button less an inset of 8 to fill, and a long one shrinks to fit instead
    // of running over the edge.
    t->bestFit = true;
    // The label lies over the button's image. Leaving it out of raycasts makes the image the
    // graphic that a press reports.
    t->raycastTarget = false;
  }
  return button;
}

// The layers are made back to front: background, fill, handle. The fill and the handle each sit in
// a stretched area, so their anchors are fractions of the slider's own width.
Slider* UiBuilder::CreateSlider(Node* parent, const std::string& name, Vec2 position, Vec2 size,
                                const Sprite& background, const Sprite& fill,
                                const Sprite& handle) {
  RectTransform* root = CreateRect(parent, name, position, size);
  Node* n = root->node();
  RectTransform* bg = CreateStretched(n, "Background");
  bg->node()->AddComponent<Image>(background);
  RectTransform* area = CreateStretched(n, "Fill Area");
  Node* fillNode = area->node()->CreateChild("Fill");
  auto* fillRt = fillNode->AddComponent<RectTransform>();
  fillRt->anchorMin = {0, 0};
  // With a zero sizeDelta the fill's size comes from its anchors alone: 0 to 0.5 covers the left
  // half of the area.
  fillRt->anchorMax = {0.5f, 1};
  fillRt->sizeDelta = {0, 0};
  fillRt->pivot = {0, 0.5f};
  fillRt->SetAnchoredPosition({0, 0});
  fillNode->AddComponent<Image>(fill)->raycastTarget = false;
  RectTransform* handleArea = CreateStretched(n, "Handle Slide Area");
  Node* handleNode = handleArea->node()->CreateChild("Handle");
  auto* handleRt = handleNode->AddComponent<RectTransform>();
  handleRt->anchorMin = {0.5f, 0};
  handleRt->anchorMax = {0.5f, 1};
  // The x anchors coincide, so the width is 1.3 slider heights; the y anchors span the area, so
  // 0.3 is added to its height. A slider 40 high gets a handle of 52 by 40 + 12 = 52, a square.
  handleRt->sizeDelta = {size.y * 1.3f, size.y * 0.3f};
  handleRt->SetAnchoredPosition({0, 0});
  handleNode->AddComponent<Image>(handle);
  auto* slider = n->AddComponent<Slider>();
  slider->fillRect = fillRt;
  slider->handleRect = handleRt;
  slider->targetGraphic = handleNode->GetComponent<Image>();
  slider->tintChildren = true;
  return slider;
}

ScrollRect* UiBuilder::CreateScrollView(Node* parent, const std::string& name, Vec2 position,
                                        Vec2 size, Vec2 contentSize, bool vertical) {
  RectTransform* root = CreateRect(parent, name, position, size);
  Node* n = root->node();
  // A see-through image so that the whole view catches drags, also between the items.
  n->AddComponent<Image>()->color = Color{1, 1, 1, 0};
  RectTransform* vp = CreateStretched(n, "Viewport");
  // Everything under the viewport is clipped to it, both in drawing and in hit tests; the root
  // itself stays unmasked.
  vp->node()->AddComponent<RectMask2D>();
  Node* c = vp->node()->CreateChild("Content");
  auto* crt = c->AddComponent<RectTransform>();
  // Along the scroll axis the content takes its length from contentSize; across it, it stretches
  // with the viewport and the other component is ignored. The pivot sits on the starting edge, so
  // a longer vertical list grows downward and its top stays in place.
  if (vertical) {
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, contentSize.y};
  } else {
    crt->anchorMin = {0, 0};
    crt->anchorMax = {0, 1};
    crt->pivot = {0, 0.5f};
    crt->sizeDelta = {contentSize.x, 0};
  }
  crt->SetAnchoredPosition({0, 0});
  auto* sr = n->AddComponent<ScrollRect>();
  sr->content = crt;
  sr->viewport = vp;
  sr->vertical = vertical;
  sr->horizontal = !vertical;
  return sr;
}

}  // namespace engine
