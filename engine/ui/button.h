// Button: a Selectable that runs its onClick listeners when clicked (pressed and released over
// it without dragging) while interactable. A disabled button shows its greyed look and ignores
// clicks. Every button (and every UI node with a PointerListener and a graphic of its own) takes
// taps over at least minHitSize (canvas units), centred on its rectangle, however small it is
// drawn; what is drawn above it keeps its taps.
#pragma once

#include "engine/core/math.h"
#include "engine/render/signal.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Signal<> onClick;
  // The least hit area of every button and UI tap listener, set once by the game (none by
  // default).
  static inline Vec2 minHitSize{0, 0};

  void OnPointerClick(PointerEventData& e) override;
  // Clicks it from code (only when interactable, as a player's click).
  void Press();
};

}  // namespace engine
