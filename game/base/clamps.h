// Clamps and range tests.
#pragma once

namespace game::Common {

// Limits a number to a range or tests whether it lies in one; the clamps check the lower bound
// first, so it wins for a num below both.
inline int CheckValid_Int(int num, int min, int max) {
  return num < min ? min : (num > max ? max : num);
}
// A NaN num fails both comparisons and comes back unchanged.
inline float CheckValid_Float(float num, float min, float max) {
  return num < min ? min : (num > max ? max : num);
}
template <class N, class L, class H>
inline bool InRangeEqual(const N& num, const L& min, const H& max) {
  return min <= num && num <= max;
}
template <class N, class L, class H>
inline bool InRangeNoEqual(const N& num, const L& min, const H& max) {
  return min < num && num < max;
}

}  // namespace game::Common
