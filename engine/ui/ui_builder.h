// UiBuilder: short ways to make the usual UI pieces in code (templates and screens): a canvas
// with its scaler, rectangles, images, texts, buttons with a label, sliders and scroll views.
// Every piece is a node with a RectTransform; positions and sizes are canvas units.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite.h"

namespace engine {

class Button;
class Canvas;
class Image;
class Node;
class RectTransform;
class Scene;
class ScrollRect;
class Slider;
class Text;

class UiBuilder {
 public:
  // A root canvas (a node under the scene root, or under `parent`) scaled to a reference
  // resolution (portrait 1080 x 1920 by default), matching width (0) or height (1).
  static Canvas* CreateCanvas(Scene& scene, const std::string& name, int sortingOrder = 0,
                              Vec2 referenceResolution = {1080, 1920}, float match = 0);
  // A rectangle under parent, anchored at `anchor` of the parent (pivot at its centre).
  static RectTransform* CreateRect(Node* parent, const std::string& name, Vec2 position, Vec2 size,
                                   Vec2 anchor = {0.5f, 0.5f});
  // A rectangle that fills the parent.
  static RectTransform* CreateStretched(Node* parent, const std::string& name, float inset = 0);
  static Image* CreateImage(Node* parent, const std::string& name, const Sprite& sprite,
                            Vec2 position, Vec2 size, Color color = Color::White());
  static Text* CreateText(Node* parent, const std::string& name, const std::string& text,
                          float fontSize, Vec2 position, Vec2 size, Color color = Color::White(),
                          TextAnchor alignment = TextAnchor::MiddleCenter);
  // An image that is a button, with a child text "Text" filling it.
  static Button* CreateButton(Node* parent, const std::string& name, const Sprite& sprite,
                              const std::string& label, Vec2 position, Vec2 size,
                              float fontSize = 44);
  // A slider: background image, a "Fill Area/Fill" image and a "Handle Slide Area/Handle" image.
  static Slider* CreateSlider(Node* parent, const std::string& name, Vec2 position, Vec2 size,
                              const Sprite& background, const Sprite& fill, const Sprite& handle);
  // A scroll view: the view (with a mask) holds "Viewport/Content" of the given content size,
  // anchored at the top.
  static ScrollRect* CreateScrollView(Node* parent, const std::string& name, Vec2 position,
                                      Vec2 size, Vec2 contentSize, bool vertical = true);
};

}  // namespace engine
