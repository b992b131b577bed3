// iTappable: something on the track that answers a tap on its collider (the runners). The
// scroll camera hands world taps to it, so a new runner needs no change here.
#pragma once

#include "engine/input/pointer_event.h"

namespace game {

class iTappable {
 public:
  virtual ~iTappable() = default;
  virtual void OnTap(engine::PointerEventData& e) = 0;
};

}  // namespace game
