// BigNumberProgressBar: the fill of a bar that shows a BigNumber ratio in PartCount equal
// steps (the experience bar of the top canvas). This class holds the fill logic; the image
// widget that draws it reads FillAmount().
#pragma once

#include "game/base/big_number.h"

namespace game {

class BigNumberProgressBar {
 public:
  // Number of equal steps (an editor setting); values below 1 count as 1.
  int PartCount = 1;
  // 1 / PartCount, set by Awake().
  float PartSpace = 1.f;

  // Call once when the component is created (after PartCount is set).
  void Awake();
  // Sets the fill: 1 when ratio >= 1, otherwise the largest k * PartSpace (k = 0..PartCount)
  // that the ratio has reached, so the bar shows 0 until the first step.
  void ShowValue(const BigNumber& ratio);
  // Horizontal fill, 0 to 1.
  float FillAmount() const { return fill_; }

  // The fill rule on its own.
  static float Fill(const BigNumber& ratio, int partCount, float partSpace);

 private:
  float fill_ = 0.f;
};

}  // namespace game
