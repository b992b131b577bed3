// Time strings ("01h:05m", "05:09") and the current local date-time from the game clock.
#pragma once

#include <string>

#include "engine/core/clock.h"

namespace game::Common {

inline constexpr int SECONDS_PER_MINUTE = 60;
inline constexpr int MINUTES_PER_HOUR = 60;

// "01h:05m", "05m:09s" or "09s" (negative totals count as 0).
std::string TimeStringHMS(int totalSecond);
// "05:09" or "1:05:09" (negative totals count as 0).
std::string TimeString(int totalSecond);
// The current local date and time, from the game clock.
inline engine::DateTime Now() { return engine::Clock::Now(); }

}  // namespace game::Common
