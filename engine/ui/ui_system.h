// UiSystem: the UI's frame work. Layout sizes every root canvas to the screen and places each
// rectangle by its anchors; Draw draws the canvases (a RenderSystem screen pass); RaycastAll
// finds the graphics under a screen point, topmost first, honouring masks and canvas groups.
// Also the conversions between screen points and a UI node's own space.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

class App;
class Canvas;
class Graphic;
class IRenderDevice;
class Node;
class RenderSystem;
class Scene;

class UiSystem {
 public:
  static void Layout(Scene& scene);
  static void Draw(Scene& scene, IRenderDevice& device);
  // Adds Layout + Draw as a screen pass of the render system.
  static void InstallScreenPass(RenderSystem& renderSystem);
  // Lays the UI out every frame (in the App's Tweens phase), drawn or not, so that code and
  // pointers always see current rectangles. Returns the hook id.
  static int InstallLayout(App& app);

  struct Hit {
    Graphic* graphic;
    Canvas* canvas;
  };
  // Raycast targets under a screen point (pixels, y up), topmost first.
  static std::vector<Hit> RaycastAll(Scene& scene, Vec2 screen);

  // The root canvas a node belongs to (nullptr outside any canvas).
  static Canvas* CanvasOf(const Node* node);
  // The node's own space to screen pixels (y up); identity outside a canvas.
  static Affine LocalToScreen(const Node* node);
  // A screen point in the node's own space; false outside a canvas.
  static bool ScreenToLocal(const Node* node, Vec2 screen, Vec2& local);
  // Whether any canvas group above the node (inclusive) is not interactable.
  static bool GroupsAllowInteraction(const Node* node);
};

}  // namespace engine
