// Slider: a value between minValue and maxValue set by pressing or dragging along its
// rectangle (left to right). The fill rectangle grows from the left to the value; the handle
// sits at the value. onValueChanged runs when the value changes.
#pragma once

#include "engine/core/object.h"
#include "engine/render/signal.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Weak<RectTransform> fillRect;
  Weak<RectTransform> handleRect;
  Signal<float> onValueChanged;

  float Value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float NormalizedValue() const;
  void SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * n); }

  void Start() override;
  void Update() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.Use(); }

 private:
  float Clamp(float v) const;
  void UpdateVisuals();
  void SetFromPointer(const PointerEventData& e);
  float value_ = 0;
};

}  // namespace engine
