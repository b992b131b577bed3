// The feature tips the tutorial teaches, as a set of bits.
#pragma once

namespace game {

enum class eFeatureTip : int { None = 0, Click = 1, UnlockDoge = 2 };

inline eFeatureTip operator|(eFeatureTip a, eFeatureTip b) {
  return static_cast<eFeatureTip>(static_cast<int>(a) | static_cast<int>(b));
}
inline eFeatureTip operator&(eFeatureTip a, eFeatureTip b) {
  return static_cast<eFeatureTip>(static_cast<int>(a) & static_cast<int>(b));
}

}  // namespace game
