/*
 * Turns a BigNumber ratio into a stepped fill. Awake() derives the step width from PartCount, so
 * it must run before ShowValue(), which hands both to the static Fill().
 */
#include "game/hud/big_number_progress_bar.h"

#include <vector>

namespace game {

void BigNumberProgressBar::Awake() {
  if (PartCount < 1) PartCount = 1;
  PartSpace = 1.f / static_cast<float>(PartCount);
}

void BigNumberProgressBar::ShowValue(const BigNumber& ratio) {
  fill_ = Fill(ratio, PartCount, PartSpace);
}

float BigNumberProgressBar::Fill(const BigNumber& ratio, int partCount, float partSpace) {
  static const BigNumber kOne(1);
  if (ratio >= kOne) return 1.f;
  // The step thresholds as exact numbers, made once for the bar's steps (not on every lap).
  static thread_local int cachedCount = -1;
  static thread_local float cachedSpace = 0.f;
  static thread_local std::vector<BigNumber> thresholds;
  // The cache belongs to the thread, not to one bar, so bars with different steps rebuild it in
  // turn.
  if (cachedCount != partCount || cachedSpace != partSpace) {
    thresholds.clear();
    for (int k = 1; k <= partCount; ++k)
      thresholds.push_back(BigNumber::FromFloat(static_cast<float>(k) * partSpace));
    cachedCount = partCount;
    cachedSpace = partSpace;
  }
  float fill = 0.f;
  // With four steps of 0.25, a ratio of 0.6 stops at 0.75 and fills 0.5.
  for (int k = 1; k <= partCount; ++k) {
    if (ratio < thresholds[static_cast<size_t>(k - 1)]) break;
    fill = static_cast<float>(k) * partSpace;
  }
  return fill;
}

}  // namespace game
