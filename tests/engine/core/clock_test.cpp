/*
 * Checks that date parsing refuses impossible values, that accepted text is written back
 * unchanged, and that arithmetic stays within years 1 to 9999. The clamped results are then
 * written out and parsed again, which ties the range rules to the text format.
 */
#include "engine/core/clock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using engine::DateTime;

TEST(DateTime, ImpossibleDatesAreRejectedAndEveryWrittenDateReadsBack) {
  // 2026 is not a leap year and April has 30 days; the others break the limits on year, seconds,
  // offset hours and offset minutes.
  for (const char* bad :
       {"2026-02-30T00:00:00", "2026-02-29T00:00:00", "2026-04-31T10:00:00", "0000-06-01T00:00:00",
        "2026-01-01T00:00:60", "2026-01-01T00:00:00+15:00", "2026-01-01T00:00:00+01:60"})
    EXPECT_FALSE(DateTime::ParseIso(bad, 0)) << bad;
  // 2000 is a leap year because it divides by 400; the last two are the ends of the range.
  for (const char* good : {"2028-02-29T23:59:59", "2000-02-29T00:00:00", "0001-01-01T00:00:00",
                           "9999-12-31T23:59:59.9999999"}) {
    auto d = DateTime::ParseIso(good, 0);
    ASSERT_TRUE(d) << good;
    EXPECT_EQ(d->ToIso(), good);
  }

  // Before year 1 and past year 9999 clamp to the ends of the range, in both directions of
  // arithmetic and of a time-zone shift.
  const DateTime first = DateTime::FromParts(1, 1, 1, 0, 0, 0, 0, 0);
  EXPECT_EQ(first.AddSeconds(-8 * 3600).ToIso(), "0001-01-01T00:00:00+00:00");
  EXPECT_EQ(DateTime(-5, std::nullopt).Ticks(), 0);
  const DateTime last = DateTime::FromParts(9999, 12, 31, 23, 59, 59, 0, 0);
  EXPECT_EQ(last.AddSeconds(10).ToIso(), "9999-12-31T23:59:59.9999999+00:00");
  // 1e300 seconds fits no 64-bit tick count, so the clamp has to work before any conversion to an
  // integer.
  EXPECT_EQ(last.AddSeconds(1e300).Ticks(), DateTime::kMaxTicks);
  EXPECT_EQ(first.AddSeconds(-1e300).Ticks(), 0);
  EXPECT_EQ(last.AddTicks(INT64_MAX).Ticks(), DateTime::kMaxTicks);
  EXPECT_EQ(first.AddTicks(INT64_MIN).Ticks(), 0);
  // Eight hours on from this instant falls in year 10000, so the shifted local time has to clamp.
  auto shifted = DateTime::ParseIso("9999-12-31T23:59:59+00:00", 8 * 60);
  ASSERT_TRUE(shifted);
  for (const DateTime& d : {*shifted, last.AddSeconds(10), first.AddSeconds(-1)}) {
    // Each value is read back with its own offset, so parsing does not shift it a second time.
    auto back = DateTime::ParseIso(d.ToIso(), d.OffsetMinutes().value_or(0));
    ASSERT_TRUE(back) << d.ToIso();
    EXPECT_EQ(back->Ticks(), d.Ticks()) << d.ToIso();
  }
}

}  // namespace
