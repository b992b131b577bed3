// A one-shot timer on game time, and the empty default callback.
#pragma once

#include <functional>

#include "engine/routine/routine.h"

namespace game::Common {

// Calls `action` (when given) once after `second` seconds of game time; disposing the handle
// first cancels the call.
engine::Handle Timer(float second, std::function<void()> action);
// Does nothing: a default callback.
inline void Empty() {}

}  // namespace game::Common
