// Seedable random numbers for the whole game (tests and --seed make runs repeatable).
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  // Integer in [min, max) (max exclusive), as game code expects for index picks.
  static int Range(int min, int maxExclusive);
  // Float in [min, max] (both inclusive).
  static float Range(float min, float max);
  // Float in [0, 1].
  static float Value();
  static std::mt19937_64& Engine();
};

}  // namespace engine
