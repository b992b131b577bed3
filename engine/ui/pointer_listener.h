// PointerListener: pointer-down, pointer-up and click listeners on any node, UI or world (a
// world node needs a Collider2D to be hit).
#pragma once

#include "engine/core/component.h"
#include "engine/input/pointer_event.h"
#include "engine/render/signal.h"

namespace engine {

class PointerListener : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler {
 public:
  Signal<PointerEventData&> onDown;
  Signal<PointerEventData&> onUp;
  Signal<PointerEventData&> onClick;

  void OnPointerDown(PointerEventData& e) override { onDown.Invoke(e); }
  void OnPointerUp(PointerEventData& e) override { onUp.Invoke(e); }
  void OnPointerClick(PointerEventData& e) override { onClick.Invoke(e); }
};

}  // namespace engine
