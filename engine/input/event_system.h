// EventSystem: turns mouse and touch events into pointer events on UI and world objects.
// Each pointer goes to the topmost thing under it: the UI (canvases, topmost graphic that is a
// raycast target) before the world (Collider2D shapes through the main camera). From the node
// hit, the handler is the nearest node up the tree with a component for the event; a UI
// graphic without any handler above it swallows the pointer (a popup's panel keeps taps off
// the map). A press that moves beyond dragThreshold becomes a drag of the nearest drag handler
// (a scroll view), and the pressed widget is released without a click. The wheel scrolls the
// scroll handler under the mouse. RaycastAll reports everything under a point.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/platform.h"
#include "engine/input/pointer_event.h"

namespace engine {

class App;
class Collider2D;
class Graphic;
class Node;

struct RaycastResult {
  Node* node = nullptr;
  std::string tag;
  bool ui = false;
  Graphic* graphic = nullptr;      // for UI hits
  Collider2D* collider = nullptr;  // for world hits
  Vec3 worldPosition;
};

class EventSystem {
 public:
  EventSystem() = default;
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  static EventSystem* Current();

  float dragThreshold = 10;  // screen pixels
  bool routeToWorld = true;  // pointers that miss the UI go to world colliders

  // Listens to the App's platform events and routes them in its Input phase; feeds Input.
  void Install(App& app);
  void Uninstall();

  // Routes one platform event now (window pixels, y down), as Install does each frame.
  void Process(const PlatformEvent& e);

  // Everything under a screen point (pixels, y up): UI hits topmost first, then world hits
  // topmost first.
  std::vector<RaycastResult> RaycastAll(Vec2 screen) const;
  // Whether a UI raycast target is under the point.
  bool IsPointerOverUI(Vec2 screen) const;
  // Whether a pointer is down now.
  bool IsPointerDown(int pointerId) const { return pointers_.count(pointerId) > 0; }

 private:
  struct PointerState {
    PointerEventData data;
    Weak<Node> enter, press, raw, drag;
  };
  void Down(int id, Vec2 pos);
  void Move(int id, Vec2 pos, bool held);
  void Up(int id, Vec2 pos);
  void Wheel(Vec2 pos, float lines);
  void Hover(Vec2 pos);
  void Refresh(PointerState& s);
  // The topmost hit a pointer goes to (node nullptr when none): the UI, else the world when
  // pointers are routed there and `uiOnly` is off.
  RaycastResult TopHit(Vec2 screen, bool uiOnly = false) const;

  std::map<int, PointerState> pointers_;
  Weak<Node> hovered_;
  App* app_ = nullptr;
  int listener_ = 0, inputHook_ = 0, lateHook_ = 0;
  std::vector<PlatformEvent> queue_;
};

}  // namespace engine
