/*
 * Turns calendar dates into a single count of 100 ns ticks and back, reads and writes them as ISO
 * 8601 text, and tells the current local time. Date fields are worked out from the tick count on
 * each call through CivilFromDays, while FromParts goes the other way through DaysFromCivil. The
 * clock keeps one shared state: it reads the system clock until SetStart is called, and from then
 * on adds the game time elapsed since that call to the given start.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/time.h"

namespace engine {
namespace {

// Days from 0001-01-01 (proleptic Gregorian) to y-m-d.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March here, so January and February belong to the year before and a
  // leap day is the last day of its year.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year, from 0: March 1 gives (0 + 2) / 5 = 0, January 1 gives (153 * 10
  // + 2) / 5 = 306, the days from March to December.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Every 400 years hold 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
  int64_t unixDays = era * 146097 + static_cast<int64_t>(doe) - 719468;
  return unixDays + 719162;  // 0001-01-01 is 719162 days before 1970-01-01
}

void CivilFromDays(int64_t days, int& y, int& m, int& d) {
  int64_t z = days - 719162 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365. Day 1460 is the February 29 that ends the
  // fourth year: 1460 / 365 would give year 4, but (1460 - 1) / 365 gives 3.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

// Needs m in 1..12, since it indexes the table; ParseIso tests the month first.
int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

struct ClockState {
  bool system = true;
  DateTime start;
  double startGameTime = 0;
  std::optional<int> offsetOverride;
};

ClockState& C() {
  static ClockState c;
  return c;
}

// Taken for the present moment, so daylight saving counts when it is in force now.
int SystemOffsetMinutes() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace

// Checks no part: an hour of 24 carries into the next day, and a result outside the range is
// clamped by the constructor.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             int64_t subTicks, std::optional<int> offsetMinutes) {
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  int64_t ticks = days * kTicksPerDay +
                  (static_cast<int64_t>(hour) * 3600 + minute * 60 + second) * kTicksPerSecond +
                  subTicks;
  return DateTime(ticks, offsetMinutes);
}

int DateTime::Year() const {
  int y, m, d;
  CivilFromDays(ticks_ / kTicksPerDay, y, m, d);
  return y;
}
int DateTime::Month() const {
  int y, m, d;
  CivilFromDays(ticks_ / kTicksPerDay, y, m, d);
  return m;
}
int DateTime::Day() const {
  int y, m, d;
  CivilFromDays(ticks_ / kTicksPerDay, y, m, d);
  return d;
}
int DateTime::Hour() const {
  return static_cast<int>((ticks_ % kTicksPerDay) / kTicksPerSecond / 3600);
}
int DateTime::Minute() const {
  return static_cast<int>((ticks_ % kTicksPerDay) / kTicksPerSecond / 60 % 60);
}
int DateTime::Second() const {
  return static_cast<int>((ticks_ % kTicksPerDay) / kTicksPerSecond % 60);
}
int DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7);
}
DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay, offset_); }

DateTime DateTime::AddTicks(int64_t t) const {
  // Both operands lie within about ±2^62, so the sum cannot overflow before the clamp when t
  // is first bounded by the whole range.
  if (t > kMaxTicks) t = kMaxTicks + 1;
  if (t < -kMaxTicks) t = -kMaxTicks - 1;
  return DateTime(ticks_ + t, offset_);
}

DateTime DateTime::AddSeconds(double s) const {
  const double t = s * kTicksPerSecond;
  if (!(t == t)) return *this;  // NaN
  // Tested before llround, whose result is unspecified when it does not fit; AddTicks then stops
  // at the end of the range.
  if (t >= static_cast<double>(kMaxTicks)) return AddTicks(kMaxTicks + 1);
  if (t <= -static_cast<double>(kMaxTicks)) return AddTicks(-kMaxTicks - 1);
  return AddTicks(static_cast<int64_t>(std::llround(t)));
}

std::string DateTime::ToIso() const {
  int y, mo, d;
  CivilFromDays(ticks_ / kTicksPerDay, y, mo, d);
  int64_t inDay = ticks_ % kTicksPerDay;
  int64_t secs = inDay / kTicksPerSecond;
  int64_t frac = inDay % kTicksPerSecond;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", y, mo, d,
                static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60),
                static_cast<int>(secs % 60));
  std::string out = buf;
  if (frac) {
    char f[16];
    // Padded to seven digits so the place value survives the trimming: 50 ticks give "0000050" and
    // then ".000005".
    std::snprintf(f, sizeof f, "%07lld", static_cast<long long>(frac));
    std::string fs = f;
    while (!fs.empty() && fs.back() == '0') fs.pop_back();
    out += "." + fs;
  }
  if (offset_) {
    int off = *offset_;
    char o[16];
    // The sign is written apart from the hours, because -30 / 60 is 0 and "-00:30" would lose it.
    std::snprintf(o, sizeof o, "%c%02d:%02d", off < 0 ? '-' : '+', std::abs(off) / 60,
                  std::abs(off) % 60);
    out += o;
  }
  return out;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view s, int localOffsetMinutes) {
  auto digits = [&](size_t pos, size_t n, int& out) {
    if (pos + n > s.size()) return false;
    int v = 0;
    for (size_t i = 0; i < n; ++i) {
      char c = s[pos + i];
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    out = v;
    return true;
  };
  int y, mo, d, h, mi, se;
  // The size test comes before the separators are indexed; without it a short text would be read
  // past its end.
  if (!digits(0, 4, y) || s.size() < 19 || s[4] != '-' || !digits(5, 2, mo) || s[7] != '-' ||
      !digits(8, 2, d) || (s[10] != 'T' && s[10] != ' ') || !digits(11, 2, h) || s[13] != ':' ||
      !digits(14, 2, mi) || s[16] != ':' || !digits(17, 2, se))
    return std::nullopt;
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || se > 59)
    return std::nullopt;
  size_t pos = 19;
  int64_t frac = 0;
  if (pos < s.size() && s[pos] == '.') {
    ++pos;
    int n = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
      // Digits after the seventh are read over but dropped, not rounded.
      if (n < 7) {
        frac = frac * 10 + (s[pos] - '0');
        ++n;
      }
      ++pos;
    }
    if (n == 0) return std::nullopt;
    // Scales a short fraction to ticks: ".5" is read as 5 and becomes 5000000.
    for (; n < 7; ++n) frac *= 10;
  }
  std::optional<int> offset;
  if (pos < s.size()) {
    if (s[pos] == 'Z') {
      offset = 0;
      ++pos;
    } else if (s[pos] == '+' || s[pos] == '-') {
      int oh, om;
      if (!digits(pos + 1, 2, oh) || pos + 3 >= s.size() || s[pos + 3] != ':' ||
          !digits(pos + 4, 2, om))
        return std::nullopt;
      if (om > 59 || oh * 60 + om > 14 * 60) return std::nullopt;
      offset = (oh * 60 + om) * (s[pos] == '-' ? -1 : 1);
      pos += 6;
    } else {
      return std::nullopt;
    }
  }
  if (pos != s.size()) return std::nullopt;
  DateTime dt = FromParts(y, mo, d, h, mi, se, frac, offset);
  // "12:00:00+08:00" read with a local offset of 60 shifts by 60 - 480 = -420 minutes, to 05:00. A
  // text without an offset keeps its time and stays without one.
  if (offset) {
    // Convert to the local date-time it denotes.
    int64_t shift = static_cast<int64_t>(localOffsetMinutes - *offset) * 60 * kTicksPerSecond;
    dt = DateTime(dt.ticks_ + shift, localOffsetMinutes);
  }
  return dt;
}

DateTime Clock::SystemNow() {
  auto now = std::chrono::system_clock::now();
  int64_t unixTicks =
      std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
  int off = LocalOffsetMinutes();
  int64_t ticks = unixTicks + 719162LL * DateTime::kTicksPerDay +
                  static_cast<int64_t>(off) * 60 * DateTime::kTicksPerSecond;
  return DateTime(ticks, off);
}

DateTime Clock::Now() {
  auto& c = C();
  if (c.system) return SystemNow();
  return c.start.AddSeconds(Time::UnscaledTimeSinceStart() - c.startGameTime);
}

// Notes the game time of this call, so Now returns exactly `start` at first. An offset in `start`
// also becomes the local offset; without one, an earlier override stays.
void Clock::SetStart(const DateTime& start) {
  auto& c = C();
  c.system = false;
  c.start = start;
  c.startGameTime = Time::UnscaledTimeSinceStart();
  if (start.OffsetMinutes()) c.offsetOverride = *start.OffsetMinutes();
}

// Also drops an offset set through SetLocalOffsetMinutes, so a wanted override has to be set after
// this call.
void Clock::UseSystemTime() {
  C().system = true;
  C().offsetOverride.reset();
}

int Clock::LocalOffsetMinutes() {
  auto& c = C();
  return c.offsetOverride ? *c.offsetOverride : SystemOffsetMinutes();
}

void Clock::SetLocalOffsetMinutes(int minutes) { C().offsetOverride = minutes; }

}  // namespace engine
