/*
 * Keeps pay in a ring of one-second buckets and derives from it a rate and a waiting time. Record
 * writes the bucket of the current second, and PerSecond sums those still inside the window. The
 * static functions hold no state: the caller passes the rate in, and AffordText words what
 * SecondsToAfford computes.
 */
#include "game/economy/income_meter.h"

#include <cmath>

#include "game/base/common.h"

namespace game {

namespace {

// Shared limit: SecondsToAfford returns kDay + 1 for longer waits, and AffordText recognises that
// by comparing with kDay.
constexpr long long kDay = 24 * 3600;

std::string TwoDigits(long long v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

void IncomeMeter::Record(const BigNumber& amount, double now) {
  const long long second = static_cast<long long>(std::floor(now));
  // Seconds 35 and 65 both land in slot 5, so the slot alone does not tell which second it holds.
  // `now` must not be negative, or the remainder would not be a valid index.
  Bucket& b = buckets_[static_cast<std::size_t>(second % WindowSeconds)];
  // A slot left from an earlier turn of the ring is emptied before reuse; without this, old pay
  // would be added to the new second.
  if (b.second != second) {
    b.second = second;
    b.amount = BigNumber(0);
  }
  b.amount += amount;
  if (firstRecord_ < 0) firstRecord_ = now;
}

BigNumber IncomeMeter::PerSecond(double now) const {
  if (firstRecord_ < 0) return BigNumber(0);
  const long long second = static_cast<long long>(std::floor(now));
  BigNumber sum;
  for (const Bucket& b : buckets_) {
    // At second 100 this accepts 71 to 100. The check is needed because a slot is cleared only
    // when written, so after a pause the ring still holds expired pay.
    if (b.second >= 0 && b.second > second - WindowSeconds && b.second <= second) sum += b.amount;
  }
  double span = now - firstRecord_;
  if (span > WindowSeconds) span = WindowSeconds;
  // A single payment of 100 queried 2 seconds later is divided by 5, giving 20 per second rather
  // than 50.
  if (span < MinimumSeconds) span = MinimumSeconds;
  // Whole milliseconds keep the rate exact and the division cheap.
  return sum * BigNumber(1000) / BigNumber(static_cast<int64_t>(std::llround(span * 1000)));
}

void IncomeMeter::Clear() {
  buckets_ = {};
  firstRecord_ = -1;
}

std::optional<long long> IncomeMeter::SecondsToAfford(const BigNumber& price,
                                                      const BigNumber& money,
                                                      const BigNumber& perSecond) {
  // Tested before the income, so an affordable price gives 0 even when nothing comes in; the next
  // test also keeps the division from having a zero divisor.
  if (money >= price) return 0;
  if (perSecond <= BigNumber(0)) return std::nullopt;
  const BigNumber seconds = (price - money) / perSecond;
  // Past a day the exact figure is not shown; keep it from overflowing.
  if (seconds > BigNumber(static_cast<int64_t>(kDay))) return kDay + 1;
  const BigNumber whole = seconds.Floor();
  // With 90 missing at 4 per second, 22.5 becomes 22 here and 23 after the rounding up below.
  long long s = static_cast<long long>(whole.ToDouble());
  if (whole < seconds) ++s;  // a part of a second still has to be waited
  return s;
}

std::string IncomeMeter::AffordText(const BigNumber& price, const BigNumber& money,
                                    const BigNumber& perSecond, const std::string& format) {
  const std::optional<long long> wait = SecondsToAfford(price, money, perSecond);
  if (!wait || *wait == 0) return "";
  const long long s = *wait;
  std::string text;
  if (s > kDay) {
    return "> 1d";
  } else if (s >= 3600) {
    // Left to right, 7500 % 3600 / 60 is 300 / 60, so the text is "2h 05m"; leftover seconds are
    // dropped.
    text = std::to_string(s / 3600) + "h " + TwoDigits(s % 3600 / 60) + "m";
  } else if (s >= 60) {
    text = std::to_string(s / 60) + "m " + TwoDigits(s % 60) + "s";
  } else {
    text = std::to_string(s) + "s";
  }
  return Common::Format(format, {text});
}

}  // namespace game
