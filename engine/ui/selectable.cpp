/*
 * Turns pointer events into pressed and hovered flags and shows them as a tint and a scale. The
 * handlers change a flag and call ApplyTransition, which works out the whole look from the current
 * state, so it can be repeated freely; Update repeats it to catch changes in the groups above.
 */
#include "engine/ui/selectable.h"

#include "engine/core/app.h"
#include "engine/core/node.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = node()->GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool on) {
  // Asked on every change of money: nothing to redo when nothing changes.
  if (interactable_ == on && (on || !pressed_)) return;
  interactable_ = on;
  // Otherwise the widget would look pressed again if it were switched back on before the release.
  if (!on) pressed_ = false;
  ApplyTransition();
}

bool Selectable::IsInteractable() const {
  return interactable_ && UiSystem::GroupsAllowInteraction(node());
}

void Selectable::ApplyTransition() {
  Color tint = !IsInteractable() ? colors.disabled
               : pressed_        ? colors.pressed
               : hovered_        ? colors.highlighted
                                 : colors.normal;
  if (tintChildren) {
    for (Graphic* g : node()->GetComponentsInChildren<Graphic>(true)) g->SetTransitionTint(tint);
  } else if (Graphic* g = targetGraphic.Get()) {
    g->SetTransitionTint(tint);
  }
  // scaledDown_ lets the factor be applied once per press and undone once: 0.9 takes a scale of 2
  // to 1.8 and back. pressedScale must not be 0 or change in between.
  bool down = pressed_ && IsInteractable() && pressedScale != 1;
  if (down != scaledDown_) {
    Vec3 s = node()->LocalScale();
    float k = down ? pressedScale : 1.f / pressedScale;
    node()->SetLocalScale({s.x * k, s.y * k, s.z});
    scaledDown_ = down;
  }
}

void Selectable::Update() {
  // The tint follows groups that change without telling; only a drawn frame shows it.
  if (App* app = App::Current(); app && !app->WillDraw()) return;
  ApplyTransition();
}

void Selectable::OnDisable() {
  pressed_ = false;
  hovered_ = false;
  ApplyTransition();
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyTransition();
}

// Not guarded like the press, so a widget disabled while held still lets go.
void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  hovered_ = true;
  ApplyTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
  hovered_ = false;
  ApplyTransition();
}

}  // namespace engine
