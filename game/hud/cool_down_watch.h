// WatchCoolDowns: how a canvas follows timed events. It registers with each event for its state
// changes and its active time (or leaves both lists again), in the order the events are given.
#pragma once

#include <vector>

#include "game/events/cool_down_core.h"

namespace game {

// Registers `observer` (an ICoolDownObserver and an IActiveTimeObserver) with every system, the
// null ones aside, when `on`; otherwise takes it off them.
template <class Observer>
void WatchCoolDowns(const std::vector<CoolDownSystem*>& systems, Observer* observer, bool on) {
  for (CoolDownSystem* s : systems) {
    if (!s) continue;
    if (on) {
      s->RegisterCD(observer);
      s->RegisterActTime(observer);
    } else {
      s->UnRegisterCD(observer);
      s->UnRegisterActTime(observer);
    }
  }
}

}  // namespace game
