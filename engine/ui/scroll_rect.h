// ScrollRect: a scroll view. Dragging moves its content inside the viewport; on release the
// content keeps its speed and slows down (inertia); past an end it stretches with resistance
// and springs back (Elastic), stops hard (Clamped) or runs free (Unrestricted). The mouse
// wheel scrolls too. onValueChanged gets the normalised position (0..1 per axis, 0 at the
// bottom/left end) whenever the content moves.
#pragma once

#include "engine/core/object.h"
#include "engine/input/pointer_event.h"
#include "engine/render/signal.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Weak<RectTransform> content;
  Weak<RectTransform> viewport;  // default: the scroll view's own rectangle
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of speed kept per second
  float scrollSensitivity = 60;     // canvas units per wheel line
  Signal<Vec2> onValueChanged;

  Vec2 Velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {0, 0}; }
  bool IsDragging() const { return dragging_; }

  Vec2 NormalizedPosition();
  void SetNormalizedPosition(Vec2 p);
  float VerticalNormalizedPosition() { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v);
  float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float v);
  // How far the content stands past its ends along each axis (0 inside the range).
  Vec2 Overshoot();

  // Runs the inertia and spring-back for dt seconds (Update does so with unscaled time).
  void Step(float dt);
  void Update() override;
  void OnDisable() override;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
  };
  RectTransform* View() const;
  void UpdateBounds();
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentPosition(Vec2 p);
  float NormalizedAxis(int axis);
  void SetNormalizedAxis(float value, int axis);
  static float RubberDelta(float over, float viewSize);
  bool LocalCursor(const PointerEventData& e, Vec2& out) const;

  Bounds viewBounds_, contentBounds_;
  Vec2 velocity_{0, 0};
  bool dragging_ = false;
  Vec2 pointerStart_{0, 0};
  Vec2 contentStart_{0, 0};
  Vec2 prevPosition_{0, 0};
  Bounds prevContentBounds_, prevViewBounds_;
  bool hasPrev_ = false;
};

}  // namespace engine
