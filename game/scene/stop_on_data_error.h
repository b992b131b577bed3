// StopOnDataError: a start-up routine whose data cannot be read stops the program.
#pragma once

#include "engine/routine/routine.h"

namespace game {

// Runs `inner`; a DataError it raises stops the program (engine::App::Fail: the message reaches
// main, which exits 1) instead of ending the routine with a log line. A game that cannot read
// its tables must not sit on the loading screen.
engine::Routine StopOnDataError(engine::Routine inner);

}  // namespace game
