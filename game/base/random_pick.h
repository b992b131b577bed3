// Rounded random numbers, swaps and the shuffle of the game's random choices.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/random.h"

namespace game::Common {

// Uniform in [min, max], rounded to 2 decimals (halves away from zero) whatever `digits` is.
float GetRandom(float min, float max, int digits);

template <class T>
inline void SwapData(T& a, T& b) {
  using std::swap;
  swap(a, b);
}
template <class T>
inline void SwapList(std::vector<T>& list, int i, int j) {
  using std::swap;
  swap(list.at(static_cast<std::size_t>(i)), list.at(static_cast<std::size_t>(j)));
}
template <class T>
inline void SwapArray(std::span<T> array, int i, int j) {
  using std::swap;
  swap(array[static_cast<std::size_t>(i)], array[static_cast<std::size_t>(j)]);
}
template <class T, std::size_t N>
inline void SwapArray(std::array<T, N>& array, int i, int j) {
  SwapArray(std::span<T>(array), i, j);
}
template <class T, std::size_t N>
inline void SwapArray(T (&array)[N], int i, int j) {
  SwapArray(std::span<T>(array), i, j);
}
// count times: swap the first element with a uniformly drawn one. Returns the same list.
template <class T>
inline std::vector<T>& RandomSort(std::vector<T>& list) {
  const int count = static_cast<int>(list.size());
  for (int i = 0; i < count; ++i) {
    SwapList(list, 0, engine::Random::Range(0, count));
  }
  return list;
}

}  // namespace game::Common
