// IncomeMeter: what the laps have paid over the last half minute of game time, as money per
// second. Boosts are in it while they run, since they raise the pay of each lap. The time to
// afford a price is measured against it.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "game/base/big_number.h"

namespace game {

class IncomeMeter {
 public:
  static constexpr int WindowSeconds = 30;
  // A rate needs at least this much time measured (or one full lap of pay is taken as a rate
  // over a very short time).
  static constexpr double MinimumSeconds = 5;

  // Pay received at game time `now` (seconds).
  void Record(const BigNumber& amount, double now);
  // Money per second over the window ending at `now`; 0 before anything was paid.
  BigNumber PerSecond(double now) const;
  void Clear();

  // Whole seconds until `money` reaches `price` at `perSecond`: 0 when already reached, none
  // when nothing comes in.
  static std::optional<long long> SecondsToAfford(const BigNumber& price, const BigNumber& money,
                                                  const BigNumber& perSecond);
  // The shown wait: "" when affordable or nothing comes in, otherwise "45s", "3m 20s",
  // "2h 05m", or "> 1d" from a day on; `format` places it ("in {0}").
  static std::string AffordText(const BigNumber& price, const BigNumber& money,
                                const BigNumber& perSecond, const std::string& format = "{0}");

 private:
  struct Bucket {
    long long second = -1;
    BigNumber amount;
  };
  std::array<Bucket, WindowSeconds> buckets_{};
  double firstRecord_ = -1;
};

}  // namespace game
