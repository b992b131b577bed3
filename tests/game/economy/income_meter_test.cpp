#include "game/economy/income_meter.h"

#include <gtest/gtest.h>

namespace game {
namespace {

struct AffordCase {
  long price;
  long money;
  const char* perSecond;
  const char* shown;
};

void PrintTo(const AffordCase& c, std::ostream* os) { *os << c.shown; }

class TimeToAfford : public ::testing::TestWithParam<AffordCase> {};

TEST_P(TimeToAfford, ShowsTheWaitAtTheCurrentIncome) {
  const AffordCase& c = GetParam();
  EXPECT_EQ(IncomeMeter::AffordText(BigNumber(c.price), BigNumber(c.money),
                                    BigNumber::Parse(c.perSecond), "in {0}"),
            c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, TimeToAfford,
    ::testing::Values(AffordCase{100, 100, "1", ""},          // affordable now
                      AffordCase{100, 500, "0", ""},          // affordable, no income
                      AffordCase{100, 0, "0", ""},            // no income: no estimate
                      AffordCase{101, 100, "1000", "in 1s"},  // a part of a second is a second
                      AffordCase{159, 100, "1", "in 59s"}, AffordCase{160, 100, "1", "in 1m 00s"},
                      AffordCase{300, 100, "1", "in 3m 20s"},
                      AffordCase{3700, 100, "1", "in 1h 00m"},
                      AffordCase{86500, 100, "1", "in 24h 00m"},  // exactly a day
                      AffordCase{86501, 100, "1", "> 1d"},        // over a day
                      AffordCase{1000000000, 0, "0.5", "> 1d"}));

TEST(IncomeMeter, AveragesTheLastHalfMinuteOfPay) {
  IncomeMeter m;
  EXPECT_EQ(m.PerSecond(10), BigNumber(0));
  // 100 a second for a minute: the rate is 100 a second.
  for (int s = 0; s < 60; ++s) m.Record(BigNumber(100), s + 0.5);
  EXPECT_EQ(m.PerSecond(59.9), BigNumber(100));
  // A boost doubles the pay: after a full window the rate has doubled too.
  for (int s = 60; s < 90; ++s) m.Record(BigNumber(200), s + 0.5);
  EXPECT_EQ(m.PerSecond(89.9), BigNumber(200));
  // Pay stops: the rate falls to nothing once the window has passed.
  EXPECT_EQ(m.PerSecond(121), BigNumber(0));
  // A first lap's pay is spread over at least the minimum span, not a blink.
  IncomeMeter fresh;
  fresh.Record(BigNumber(50), 100.0);
  EXPECT_EQ(fresh.PerSecond(100.1), BigNumber(10));
}

}  // namespace
}  // namespace game
