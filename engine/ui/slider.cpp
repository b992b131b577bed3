/*
 * Ties a number in a range to the anchors of a fill and a handle, and turns a pointer's x position
 * back into that number. Presses and drags go through SetFromPointer, while UpdateVisuals runs
 * after each value change and each frame, so the rectangles follow the value.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/ui_system.h"

namespace engine {

float Slider::Clamp(float v) const {
  // Ordering the limits first allows a reversed range, which std::clamp itself does not accept.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

float Slider::NormalizedValue() const {
  // An empty range would divide by zero. A reversed one works: 7 between 10 and 0 gives -3 / -10 =
  // 0.3.
  if (maxValue == minValue) return 0;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamp(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  float nv = Clamp(v);
  if (nv == value_) {
    UpdateVisuals();
    return;
  }
  // Stored and shown before the signal, so a listener that reads the slider sees the new value. An
  // unchanged value sends nothing.
  value_ = nv;
  UpdateVisuals();
  onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  float n = NormalizedValue();
  if (RectTransform* f = fillRect.Get()) {
    f->anchorMin.x = 0;
    // At 0.3 the fill spans the first 30% of its parent, plus its own sizeDelta.
    f->anchorMax.x = n;
    f->ApplyLayout();
  }
  if (RectTransform* h = handleRect.Get()) {
    h->anchorMin.x = n;
    h->anchorMax.x = n;
    h->ApplyLayout();
  }
}

void Slider::Start() { UpdateVisuals(); }

void Slider::Update() {
  Selectable::Update();
  UpdateVisuals();
}

void Slider::SetFromPointer(const PointerEventData& e) {
  // Measured along the fill's parent (the fill area) when there is one, else the slider.
  const Node* area = node();
  if (RectTransform* f = fillRect.Get())
    if (f->node()->Parent() && f->node()->Parent()->GetComponent<RectTransform>())
      area = f->node()->Parent();
  Vec2 local;
  if (!UiSystem::ScreenToLocal(area, e.position, local)) return;
  Rect r = area->GetComponent<RectTransform>()->GetRect();
  if (r.w <= 0) return;
  // With r.x -100 and a width of 200, a pointer at -40 gives 60 / 200 = 0.3; beyond the ends it
  // sticks to 0 or 1.
  SetNormalizedValue(std::clamp((local.x - r.x) / r.w, 0.f, 1.f));
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (!IsInteractable()) return;
  SetFromPointer(e);
}

}  // namespace engine
