// Button: a Selectable that runs its onClick listeners when clicked (pressed and released over
// it without dragging) while interactable. A disabled button shows its greyed look and ignores
// clicks.
#pragma once

#include "engine/render/signal.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Signal<> onClick;

  void OnPointerClick(PointerEventData& e) override;
  // Clicks it from code (only when interactable, as a player's click).
  void Press();
};

}  // namespace engine
