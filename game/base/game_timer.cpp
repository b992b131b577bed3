/*
 * Wraps the engine's timer so that an empty callback is skipped when the time is up.
 */
#include "game/base/game_timer.h"

#include <utility>

namespace game::Common {

engine::Handle Timer(float second, std::function<void()> action) {
  return engine::Routines::Timer(second, [action = std::move(action)] {
    if (action) action();
  });
}

}  // namespace game::Common
