/*
 * Draws from the engine's generator and rounds through hundredths: 1.237 becomes 123.7, then 124,
 * then 1.24.
 */
#include "game/base/random_pick.h"

#include <cmath>

namespace game::Common {

float GetRandom(float min, float max, int /*digits*/) {
  const double r = static_cast<double>(engine::Random::Range(min, max));
  return static_cast<float>(std::round(r * 100.0) / 100.0);
}

}  // namespace game::Common
