// Common: the small helpers every part of the game leans on, one concern a header. Include the
// one you need; this header gathers them all for code that uses several.
#pragma once

#include "game/base/clamps.h"
#include "game/base/color_text.h"
#include "game/base/curves.h"
#include "game/base/game_timer.h"
#include "game/base/number_display.h"
#include "game/base/random_pick.h"
#include "game/base/text_format.h"
#include "game/base/time_text.h"
