/*
 * Scrolls a content rectangle by changing its anchored position. UpdateBounds measures content and
 * viewport in the viewport's space, and CalculateOffset tells from those stored bounds how far the
 * content must shift to cover the view again, so the bounds have to be fresh before it is asked.
 * Pointer events move the content directly; Step, run each frame, adds inertia and spring-back
 * while no drag is on, measures the speed during a drag, and reports changes to the listeners.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Critically damped spring towards target (the classic smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when the smoothing time is 0.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * dt;
  float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // Do not overshoot the target.
  if ((target - current > 0) == (out > target)) {
    // Landing on the target also ends the motion: the velocity comes out as 0.
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

bool Near(const Vec2& a, const Vec2& b) {
  return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f;
}

}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return node()->GetComponent<RectTransform>();
}

// Without a viewport the old bounds stay; without content both bounds are equal, so no offset
// arises.
void ScrollRect::UpdateBounds() {
  RectTransform* view = View();
  RectTransform* c = content.Get();
  if (!view) return;
  Rect vr = view->GetRect();
  viewBounds_ = {{vr.x, vr.y}, {vr.x + vr.w, vr.y + vr.h}};
  if (!c) {
    contentBounds_ = viewBounds_;
    return;
  }
  // The content's corners in the viewport's space.
  Affine toView = view->node()->WorldMatrix().Inverse() * c->node()->WorldMatrix();
  Rect cr = c->GetRect();
  Vec2 pts[4] = {toView.Apply({cr.x, cr.y}), toView.Apply({cr.x + cr.w, cr.y}),
                 toView.Apply({cr.x, cr.y + cr.h}), toView.Apply({cr.x + cr.w, cr.y + cr.h})};
  Bounds b{pts[0], pts[0]};
  for (auto& p : pts) {
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  // Content smaller than the view behaves as if it were as large, placed by its pivot.
  Vec2 size = b.Size(), center = b.Center(), vsize = viewBounds_.Size();
  // With pivot.y 1, content 100 high in a view 200 high has its centre lowered by 100 * 0.5 = 50
  // and its height raised to 200. Its top edge stays where it was, so a short list rests at the
  // top.
  Vec2 excess = vsize - size;
  if (excess.x > 0) {
    center.x -= excess.x * (c->pivot.x - 0.5f);
    size.x = vsize.x;
  }
  if (excess.y > 0) {
    center.y -= excess.y * (c->pivot.y - 0.5f);
    size.y = vsize.y;
  }
  contentBounds_ = {center - size * 0.5f, center + size * 0.5f};
}

// The shift that closes a gap between content and view after moving by delta. If the view's top is
// at 100 and the content's top would be at 60, offset.y is 40. As UpdateBounds makes the content
// at least as large as the view, gaps do not open at both ends of an axis.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset{0, 0};
  if (movementType == MovementType::Unrestricted) return offset;
  Vec2 mn = contentBounds_.min + delta, mx = contentBounds_.max + delta;
  if (horizontal) {
    if (mn.x > viewBounds_.min.x)
      offset.x = viewBounds_.min.x - mn.x;
    else if (mx.x < viewBounds_.max.x)
      offset.x = viewBounds_.max.x - mx.x;
  }
  if (vertical) {
    if (mx.y < viewBounds_.max.y)
      offset.y = viewBounds_.max.y - mx.y;
    else if (mn.y > viewBounds_.min.y)
      offset.y = viewBounds_.min.y - mn.y;
  }
  return offset;
}

// Resistance that grows with the distance and stays below the view size. In a view of 550, an
// overshoot of 100 gives (1 - 1 / 1.1) * 550 = 50. The sign follows over.
float ScrollRect::RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.f : 1.f);
}

// An axis that is switched off keeps its current position here, so callers may pass both. Bounds
// are measured again after a move because later offsets depend on them.
void ScrollRect::SetContentPosition(Vec2 p) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vec2 cur = c->AnchoredPosition();
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (!Near(p, cur)) {
    c->SetAnchoredPosition(p);
    UpdateBounds();
  }
}

bool ScrollRect::LocalCursor(const PointerEventData& e, Vec2& out) const {
  RectTransform* view = View();
  return view && UiSystem::ScreenToLocal(view->node(), e.position, out);
}

// A press stops content that is still gliding, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {0, 0}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!IsActiveAndEnabled() || !content) return;
  UpdateBounds();
  // From where the finger went down, so the drag threshold is not lost.
  PointerEventData press = e;
  press.position = e.pressPosition;
  // If the press cannot be mapped, dragging_ stays false and OnDrag ignores the whole gesture.
  if (!LocalCursor(press, pointerStart_)) return;
  contentStart_ = content->AnchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !IsActiveAndEnabled() || !content) return;
  Vec2 local;
  if (!LocalCursor(e, local)) return;
  UpdateBounds();
  // Counted from the start of the drag, not from the last event, so the resistance below is not
  // applied on top of itself.
  Vec2 pos = contentStart_ + (local - pointerStart_);
  Vec2 offset = CalculateOffset(pos - content->AnchoredPosition());
  pos += offset;
  if (movementType == MovementType::Elastic) {
    Vec2 vs = viewBounds_.Size();
    // Adding the offset put the content exactly at its end; this lets it stand past the end by the
    // softened distance.
    if (offset.x != 0) pos.x -= RubberDelta(offset.x, vs.x);
    if (offset.y != 0) pos.y -= RubberDelta(offset.y, vs.y);
  }
  SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!IsActiveAndEnabled() || !content) return;
  UpdateBounds();
  Vec2 delta = e.scrollDelta;
  // Wheel away from the user shows what is above: the content moves down.
  delta.y = -delta.y;
  if (vertical && !horizontal) {
    // With one axis in use, the stronger of the two wheel directions drives it, so a sideways
    // wheel still scrolls a vertical list.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vec2 pos = content->AnchoredPosition() + delta * scrollSensitivity;
  if (movementType == MovementType::Clamped)
    pos += CalculateOffset(pos - content->AnchoredPosition());
  SetContentPosition(pos);
  // Elastic content may pass its end here; the spring-back in Step then starts from rest.
  if (movementType == MovementType::Elastic) velocity_ = {0, 0};
}

void ScrollRect::Step(float dt) {
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  Vec2 offset = CalculateOffset({0, 0});
  if (!dragging_ && (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
    Vec2 pos = c->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      bool on = axis == 0 ? horizontal : vertical;
      float& v = axis == 0 ? velocity_.x : velocity_.y;
      float& p = axis == 0 ? pos.x : pos.y;
      float off = axis == 0 ? offset.x : offset.y;
      if (!on) {
        v = 0;
        continue;
      }
      if (movementType == MovementType::Elastic && off != 0) {
        float speed = v;
        // The target is where the content just meets the view's edge. This branch runs without
        // inertia too, so elastic content still returns.
        p = SmoothDamp(p, p + off, speed, elasticity, dt);
        if (std::fabs(speed) < 1) speed = 0;
        v = speed;
      } else if (inertia) {
        // The power makes the slowdown independent of the frame rate: at 0.135, a speed of 1000
        // falls to 135 after one second, however many steps that takes.
        v *= std::pow(decelerationRate, dt);
        // Decay alone does not reach zero, so speeds below 1 unit per second count as stopped.
        if (std::fabs(v) < 1) v = 0;
        p += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      Vec2 o = CalculateOffset(pos - c->AnchoredPosition());
      pos += o;
    }
    SetContentPosition(pos);
  }
  Vec2 now = c->AnchoredPosition();
  if (dragging_ && inertia && dt > 0) {
    Vec2 fresh = (now - prevPosition_) / dt;
    // Blends over several frames so one jerky event does not set the release speed: about 0.17 at
    // 60 frames per second, 1 from 0.1 s up. A finger held still lets the speed fade.
    float k = std::min(1.f, dt * 10);
    velocity_ = Vec2::Lerp(velocity_, fresh, k);
  }
  bool changed =
      !hasPrev_ || !Near(now, prevPosition_) || !Near(contentBounds_.min, prevContentBounds_.min) ||
      !Near(contentBounds_.max, prevContentBounds_.max) ||
      !Near(viewBounds_.min, prevViewBounds_.min) || !Near(viewBounds_.max, prevViewBounds_.max);
  if (changed) {
    // The first step just records a starting state. Changed bounds count as well, so resized
    // content is reported even if its position stays.
    if (hasPrev_) onValueChanged.Invoke(NormalizedPosition());
    prevPosition_ = now;
    prevContentBounds_ = contentBounds_;
    prevViewBounds_ = viewBounds_;
    hasPrev_ = true;
  }
}

void ScrollRect::Update() { Step(Time::UnscaledDeltaTime()); }

void ScrollRect::OnDisable() {
  // A drag cut off by disabling does not resume when the view is enabled again.
  dragging_ = false;
  velocity_ = {0, 0};
}

float ScrollRect::NormalizedAxis(int axis) {
  UpdateBounds();
  float cs = axis == 0 ? contentBounds_.Size().x : contentBounds_.Size().y;
  float vs = axis == 0 ? viewBounds_.Size().x : viewBounds_.Size().y;
  float cmin = axis == 0 ? contentBounds_.min.x : contentBounds_.min.y;
  float vmin = axis == 0 ? viewBounds_.min.x : viewBounds_.min.y;
  if (cs <= vs + 1e-4f) return vmin > cmin ? 1.f : 0.f;
  // With a view of 200 and content of 600, 400 are hidden: equal lower edges give 0, and a content
  // edge 400 lower gives 1. Overshoot gives values outside 0..1.
  return (vmin - cmin) / (cs - vs);
}

Vec2 ScrollRect::NormalizedPosition() { return {NormalizedAxis(0), NormalizedAxis(1)}; }

void ScrollRect::SetNormalizedAxis(float value, int axis) {
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  float cs = axis == 0 ? contentBounds_.Size().x : contentBounds_.Size().y;
  float vs = axis == 0 ? viewBounds_.Size().x : viewBounds_.Size().y;
  float cmin = axis == 0 ? contentBounds_.min.x : contentBounds_.min.y;
  float vmin = axis == 0 ? viewBounds_.min.x : viewBounds_.min.y;
  float hidden = cs - vs;
  float wantMin = vmin - value * hidden;
  Vec2 pos = c->AnchoredPosition();
  float& p = axis == 0 ? pos.x : pos.y;
  // Moves the position by as much as the content's lower edge has to move. This bypasses
  // SetContentPosition, so it also works on an axis that is switched off for dragging.
  float np = p + wantMin - cmin;
  if (std::fabs(np - p) > 0.01f) {
    p = np;
    c->SetAnchoredPosition(pos);
    velocity_ = {0, 0};
    UpdateBounds();
  }
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetNormalizedAxis(p.x, 0);
  SetNormalizedAxis(p.y, 1);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }

// Reads 0 on an axis that is switched off and for Unrestricted movement, since CalculateOffset
// reports no offset there.
Vec2 ScrollRect::Overshoot() {
  UpdateBounds();
  Vec2 o = CalculateOffset({0, 0});
  return {std::fabs(o.x), std::fabs(o.y)};
}

}  // namespace engine
