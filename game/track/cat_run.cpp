/*
 * Hands the cat's body and trail colour to BonusLapRun, adding nothing else.
 */
#include "game/track/cat_run.h"

namespace game {

CatRun::CatRun() : BonusLapRun(BODY_ID, TRAIL_COLOR) {}

}  // namespace game
