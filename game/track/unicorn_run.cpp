#include "game/track/unicorn_run.h"

namespace game {

// The trail keeps the colour its template gave it.
UnicornRun::UnicornRun() : BonusLapRun(BODY_ID, nullptr) {}

}  // namespace game
