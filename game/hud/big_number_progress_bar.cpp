#include "game/hud/big_number_progress_bar.h"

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
  float fill = 0.f;
  for (int k = 1; k <= partCount; ++k) {
    const float threshold = static_cast<float>(k) * partSpace;
    if (ratio < BigNumber::FromFloat(threshold)) break;
    fill = threshold;
  }
  return fill;
}

}  // namespace game
