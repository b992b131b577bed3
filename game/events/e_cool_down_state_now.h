// The five states of a timed event.
#pragma once

namespace game {

enum class eCoolDownStateNow : int {
  GCD = 0,
  Available = 1,
  Asking = 2,
  Unavailable = 3,
  Active = 4
};

// "GCD", "Available", ... (logs and test names).
const char* ToString(eCoolDownStateNow state);

}  // namespace game
