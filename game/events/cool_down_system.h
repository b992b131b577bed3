// Every timed event: the shared machine (CoolDownSystem and its observer pairs) and the
// concrete systems (profit doubling, the turtle and its boosts, the cat, the unicorn).
#pragma once

#include "game/events/cat_system.h"
#include "game/events/cool_down_core.h"
#include "game/events/profit2x_system.h"
#include "game/events/turtle_system.h"
#include "game/events/unicorn_system.h"
