// Local date-times with 100 ns ticks and ISO 8601 text, and the game's clock: the local time
// at start (the system's, or one set from the command line) advanced by game time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 86'400LL * kTicksPerSecond;
  // The last representable instant, 9999-12-31T23:59:59.9999999 (3,652,059 days after year 1).
  // Every date is clamped to [0001-01-01T00:00:00, kMaxTicks], so ToIso always writes a date
  // ParseIso reads back.
  static constexpr int64_t kMaxTicks = 3'652'059LL * kTicksPerDay - 1;

  // 0001-01-01T00:00:00 with no offset.
  DateTime() = default;
  // Ticks since 0001-01-01T00:00:00 in local time; offset from UTC in minutes if known.
  // Ticks outside the representable range are clamped to it.
  DateTime(int64_t ticks, std::optional<int> offsetMinutes)
      : ticks_(ticks < 0           ? 0
               : ticks > kMaxTicks ? kMaxTicks
                                   : ticks),
        offset_(offsetMinutes) {}
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0, int64_t subTicks = 0,
                            std::optional<int> offsetMinutes = std::nullopt);
  static DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(kMaxTicks, std::nullopt); }

  int64_t Ticks() const { return ticks_; }
  std::optional<int> OffsetMinutes() const { return offset_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int DayOfWeek() const;  // 0 = Sunday
  DateTime Date() const;  // midnight of the same day

  DateTime AddSeconds(double s) const;
  // Saturating: a sum past either end of the range stops there.
  DateTime AddTicks(int64_t t) const;
  DateTime AddDays(double d) const { return AddSeconds(d * 86400.0); }
  // Seconds from `other` to this (a span is the difference of the tick counts).
  double SecondsSince(const DateTime& other) const {
    return static_cast<double>(ticks_ - other.ticks_) / kTicksPerSecond;
  }

  auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }
  bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }

  // "2026-12-23T15:51:29.1234567+08:00": fraction up to seven digits without trailing zeros,
  // offset when known.
  std::string ToIso() const;
  // Reads what ToIso writes (fraction of any length up to 7 digits, "Z" or ±hh:mm, or none).
  // A text with an offset becomes the local date-time it denotes in `localOffsetMinutes`
  // (clamped to the representable range). Dates that do not exist ("2026-02-30", year 0,
  // second 60) and offsets beyond ±14:00 are rejected.
  static std::optional<DateTime> ParseIso(std::string_view text, int localOffsetMinutes);

 private:
  int64_t ticks_ = 0;
  std::optional<int> offset_;
};

class Clock {
 public:
  // The current local date-time.
  static DateTime Now();
  // Sets the local time at start; from then the clock runs with game time.
  static void SetStart(const DateTime& start);
  // Starts from the system's local time (default).
  static void UseSystemTime();
  // The local offset from UTC in minutes used for new dates.
  static int LocalOffsetMinutes();
  static void SetLocalOffsetMinutes(int minutes);
  // The system's current local date-time, independent of game time.
  static DateTime SystemNow();
};

}  // namespace engine
