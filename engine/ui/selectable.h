// Selectable: base of interactive widgets (Button, Slider). It is interactable unless its flag
// is off or a CanvasGroup above it says otherwise, and shows its state by tinting its target
// graphic (and, by default, every graphic below it): normal, highlighted (mouse over), pressed
// and a clearly greyed disabled look.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/input/pointer_event.h"
#include "engine/ui/graphic.h"

namespace engine {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  struct ColorBlock {
    Color normal = Color::White();
    Color highlighted{0.95f, 0.95f, 0.95f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.55f, 0.55f, 0.55f, 0.9f};
  };
  ColorBlock colors;
  Weak<Graphic> targetGraphic;  // default: the graphic on the same node
  bool tintChildren = true;     // tint every graphic below, not only the target
  float pressedScale = 1;       // scale while pressed (1: no change)

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // The flag and every canvas group above.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  // Applies the state's tint now (Update does so every frame).
  void ApplyTransition();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

 protected:
  bool interactable_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
  bool scaledDown_ = false;
};

}  // namespace engine
