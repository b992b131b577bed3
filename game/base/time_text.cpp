/*
 * Splits a count of seconds into hours, minutes and seconds and joins them as text, with a zero in
 * front of single digits where the format asks for it.
 */
#include "game/base/time_text.h"

#include <string>

namespace game::Common {

namespace {

// v's digits with a "0" in front when `pad`.
std::string Padded(int v, bool pad) {
  std::string out;
  if (pad) out.push_back('0');
  out.append(std::to_string(v));
  return out;
}

}  // namespace

std::string TimeStringHMS(int totalSecond) {
  const int total = totalSecond < 0 ? 0 : totalSecond;
  const int h = total / 3600;
  const int m = total % 3600 / SECONDS_PER_MINUTE;
  const int s = total % SECONDS_PER_MINUTE;
  std::string out;
  if (h >= 1) {
    // 35999 is 9 h 59 min 59 s, the last total with a one-digit hour: 3900 gives "01h:05m" and
    // 36000 gives "10h:00m". From one hour up the seconds are dropped.
    out = Padded(h, total <= 35999);
    out.append("h:").append(Padded(m, m <= 9)).append("m");
  } else if (m >= 1) {
    out = Padded(m, m <= 9);
    out.append("m:").append(Padded(s, s <= 9)).append("s");
  } else {
    out = Padded(s, s <= 9);
    out.append("s");
  }
  return out;
}

std::string TimeString(int totalSecond) {
  const int total = totalSecond < 0 ? 0 : totalSecond;
  const int h = total / 3600;
  const int r = total % 3600;
  const int m = r / SECONDS_PER_MINUTE;
  const int s = r % SECONDS_PER_MINUTE;
  std::string out;
  if (h > 0) out.append(std::to_string(h)).append(":");
  // r < 600 means fewer than ten minutes, so 309 gives m = 5, s = 9 and "05:09".
  out.append(Padded(m, r < 600)).append(":").append(Padded(s, s <= 9));
  return out;
}

}  // namespace game::Common
