// Switches a timed event's effect on or off in a test: the saved end date decides whether it
// runs, and its observers hear the state, with no countdown started and no runner on the track.
#pragma once

#include "engine/core/clock.h"
#include "game/events/cool_down_core.h"
#include "game/save/player_data_system.h"

namespace testing_support {

using EffectSetter = void (game::PlayerDataSystem::*)(const engine::DateTime&);

inline void SwitchEffect(game::CoolDownSystem* system, EffectSetter setEnd, bool on) {
  (game::PlayerDataSystem::Instance()->*setEnd)(on ? engine::Clock::Now().AddSeconds(85)
                                                   : engine::Clock::Now());
  system->EnterState(on ? game::eCoolDownStateNow::Active : game::eCoolDownStateNow::Unavailable);
}

}  // namespace testing_support
