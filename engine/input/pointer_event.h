// Pointer events as UI and world objects receive them, and the handler interfaces a component
// implements to receive them. Positions are screen pixels with the origin at the bottom-left
// and y up. A handler is looked up from the node under the pointer up through its parents;
// the first active and enabled component implementing the interface gets the event.
#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Node;

struct PointerEventData {
  int pointerId = 0;                // 0 is the mouse; touches count from 1
  Vec2 position;                    // where the pointer is now
  Vec2 delta;                       // movement since the previous event of this pointer
  Vec2 pressPosition;               // where it went down
  Vec2 scrollDelta;                 // wheel: lines, y positive away from the user
  Vec3 worldPosition;               // the position in the world through the main camera
  Node* pointerEnter = nullptr;     // the node hit under the pointer
  Node* pointerPress = nullptr;     // the node that took the press
  Node* rawPointerPress = nullptr;  // the node hit when pressed, handler or not
  Node* pointerDrag = nullptr;      // the node that takes the drag
  bool dragging = false;
  bool eligibleForClick = false;
  bool ui = false;  // the press hit the UI (not the world)
  double clickTime = 0;
  int clickCount = 0;
  bool used = false;
  void Use() { used = true; }
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& e) = 0;
};

}  // namespace engine
