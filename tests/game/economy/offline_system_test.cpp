/*
 * Checks what is offered for time spent away: the gap between the saved close time and the clock
 * is cut to whole minutes, dropped below the minimum, held at the maximum and multiplied by the
 * reward base. The fixture replaces the popup hook with one that collects the offers, so a test
 * sets a close time, runs the system and reads the list.
 */
#include "game/economy/offline_system.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/game/economy/value_fixture.h"

using game::BigNumber;
using game::OfflineSystem;

namespace economy_test {
namespace {

class OfflineSystemTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    offered.clear();
    // The hook is static and captures this fixture, so TearDown has to empty it before the fixture
    // is destroyed.
    OfflineSystem::QueueOfflinePopup = [this](const BigNumber& p) { offered.push_back(p); };
  }
  void TearDown() override {
    OfflineSystem::QueueOfflinePopup = {};
    EconomyTest::TearDown();
  }
  // The game was closed `seconds` before now.
  void ClosedAgo(double seconds) {
    // Ticks are subtracted from the current time, so a negative argument puts the close time in
    // the future.
    Pd()->SetCloseTime(engine::Clock::Now().AddTicks(
        -static_cast<int64_t>(seconds * engine::DateTime::kTicksPerSecond)));
  }
  std::vector<BigNumber> offered;
};

TEST_F(OfflineSystemTest, LimitsAreThreeAndOneTwentyUntilTheTableIsRead) {
  OfflineSystem off;
  EXPECT_EQ(off.OFFLINE_TIME_MIN, 3);
  EXPECT_FLOAT_EQ(off.OFFLINE_TIME_LIMIT, 120.0f);
  // The fixture's table holds the same 3 and 120, so reading it leaves both limits unchanged.
  off.SetOfflineLimit();
  EXPECT_EQ(off.OFFLINE_TIME_MIN, 3);
  EXPECT_FLOAT_EQ(off.OFFLINE_TIME_LIMIT, 120.0f);
}

struct AbsenceCase {
  const char* name;
  double seconds;
  // Counted before the limits apply: five hours give 300 here, though only 120 are paid.
  int minutes;                     // OfflineMinutes
  std::optional<int> paidMinutes;  // the minutes paid, none when nothing is offered
};

class OfflineAbsenceTest : public OfflineSystemTest,
                           public ::testing::WithParamInterface<AbsenceCase> {};

TEST_P(OfflineAbsenceTest, PaysTheRewardBasePerWholeMinuteWithinTheLimits) {
  const AbsenceCase& c = GetParam();
  SetDoge("Doge1_1_2", 1);  // S = 10 + 20 = 30 per minute
  ClosedAgo(c.seconds);
  OfflineSystem off;
  EXPECT_EQ(off.OfflineMinutes(), c.minutes);
  off.Init();
  if (c.paidMinutes) {
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], BigNumber(30 * *c.paidMinutes));
  } else {
    EXPECT_TRUE(offered.empty());
  }
  // Offering is all the system does: the popup pays when collected.
  EXPECT_TRUE(Vs()->Money().IsZero());
}

// 179 s is 2 whole minutes, under the minimum of 3, so nothing is offered. 654 s is 10.9 minutes
// and pays 10 x 30 = 300. A close time in the future counts as 0 minutes.
INSTANTIATE_TEST_SUITE_P(Absences, OfflineAbsenceTest,
                         ::testing::Values(AbsenceCase{"TwoFiftyNine", 179, 2, std::nullopt},
                                           AbsenceCase{"ThreeMinutes", 180, 3, 3},
                                           AbsenceCase{"TenPointNine", 654, 10, 10},
                                           AbsenceCase{"TwoHours", 7200, 120, 120},
                                           AbsenceCase{"FiveHours", 5 * 3600, 300, 120},
                                           AbsenceCase{"ClockSetBack", -3600, 0, std::nullopt},
                                           AbsenceCase{"NoTime", 0, 0, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineSystemTest, IsEnoughOnlyWhenNowIsStrictlyAfterTheCloseTime) {
  OfflineSystem off;
  ClosedAgo(0);
  EXPECT_FALSE(off.IsEnough());
  ClosedAgo(-1);
  EXPECT_FALSE(off.IsEnough());
  // A millisecond is enough, because this check compares the order of the two times and not the
  // three-minute minimum.
  ClosedAgo(0.001);
  EXPECT_TRUE(off.IsEnough());
}

TEST_F(OfflineSystemTest, ARewardBaseOf1234ForTwoHoursOffers148080) {
  Scene().UnlockHouse("1_2");
  SetDoge("Doge1_2_1", 1);  // 1224, with Doge1_1_1's 10
  ASSERT_EQ(Vs()->TotalRewardBase(), BigNumber(1234));
  OfflineSystem off;
  EXPECT_EQ(off.CalcProfit(120.0f), BigNumber(148080));
  // CalcProfit accepts part minutes and applies no minimum itself: 1234 x 0.5 = 617.
  EXPECT_EQ(off.CalcProfit(0.5f), BigNumber(617));
  EXPECT_EQ(off.CalcProfit(0.25f), BigNumber(308));  // 308.5 floored
}

TEST_F(OfflineSystemTest, ReturningFromTheBackgroundOffersAgainFromTheNewCloseTime) {
  OfflineSystem off;
  ClosedAgo(30);
  off.Init();
  EXPECT_TRUE(offered.empty());
  // The same object is used again, so the offer shows that MathOffline reads the close time afresh
  // and does not keep the one Init saw.
  ClosedAgo(600);
  off.MathOffline();
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0], BigNumber(100));  // 10 per minute, 10 minutes
}

}  // namespace
}  // namespace economy_test
