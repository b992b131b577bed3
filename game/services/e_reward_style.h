// Everything the ad-reward popup can offer: the cat, the unicorn and the turtle's gifts.
#pragma once

namespace game {

enum class eRewardStyle {
  None = 0,
  Cat = 1,
  Unicorn = 2,
  Turtle2X_1 = 3,
  Turtle2X_2 = 4,
  Turtle2X_3 = 5,
  Turtle10X_1 = 6,
  Turtle10X_2 = 7,
  Turtle10X_3 = 8,
  Turtle50X_1 = 9,
  Turtle50X_2 = 10,
  Turtle50X_3 = 11,
  DogeProfit_1 = 12,
  DogeProfit_2 = 13,
  DogeProfit_3 = 14,
  OfflineProfit_1 = 15,
  OfflineProfit_2 = 16,
  OfflineProfit_3 = 17,
};

}  // namespace game
