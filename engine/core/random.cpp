#include "engine/core/random.h"

namespace engine {
namespace {
std::mt19937_64& E() {
  static std::mt19937_64 e(std::random_device{}());
  return e;
}
}  // namespace

void Random::Seed(uint64_t seed) { E().seed(seed); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  std::uniform_int_distribution<int> d(min, maxExclusive - 1);
  return d(E());
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // Inclusive of max: draw on a grid fine enough not to matter and clamp.
  std::uniform_real_distribution<double> d(0.0, 1.0);
  double t = d(E());
  float v = static_cast<float>(min + (max - min) * t);
  return v > max ? max : v;
}

float Random::Value() { return Range(0.f, 1.f); }

std::mt19937_64& Random::Engine() { return E(); }

}  // namespace engine
