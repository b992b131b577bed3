/*
 * Formats amounts and durations, parses colours, samples curves and picks doge barks. The amount
 * display works on decimal text alone: BigNumberString takes the first four characters and the
 * length, BigNumberFixOf places the point and BigNumberDigitOf chooses the unit. Both derive their
 * result from the same length in groups of three, so a change to the grouping in one needs the
 * same change in the other. The barks go through two replaceable callbacks, with DogTable and
 * MusicSystem as the defaults.
 */
#include "game/economy/common.h"

#include <cmath>
#include <string>

#include "game/core/data_error.h"
#include "game/data/dog_table.h"
#include "game/data/resource_station.h"

namespace game {

std::function<void(SoundName sound)> Common::BarkPlayer;
std::function<int(std::string_view dogeID)> Common::DogeSizeLookup;

// --- short display ------------------------------------------------------------------------

std::string Common::BigNumberString(const BigNumber& v) { return BigNumberString(v, notation_); }

// 12345 shows as "12.34K", "1.234e4" or "12.34e3" by notation. Further digits are cut off, not
// rounded: 19999 gives "19.99K".
std::string Common::BigNumberString(const BigNumber& v, eNotation notation) {
  BigNumber::TextHead h = v.Head(4);
  // Short numbers, and texts that are not plain digits (a sign, a point), keep the letter form.
  const bool digits =
      h.head.size() == 4 && h.head.find_first_not_of("0123456789") == std::string::npos;
  if (notation == eNotation::Letters || h.length < 5 || !digits) {
    return BigNumberFixOf(h.head, h.length) + BigNumberDigitOf(h.length);
  }
  // A whole number of n digits has the power of ten n - 1: five digits give 4.
  const std::size_t exponent = h.length - 1;
  if (notation == eNotation::Scientific) {
    std::string out = h.head.substr(0, 1);
    out.append(".").append(h.head.substr(1)).append("e").append(std::to_string(exponent));
    return out;
  }
  // Engineering: the head of the letter form, the exponent its unit stands for.
  return BigNumberFixOf(h.head, h.length) + "e" + std::to_string(exponent / 3 * 3);
}

std::string Common::BigNumberFix(std::string_view full) {
  // Without this case the text would be short enough to come back unchanged, as "0.0".
  if (full == "0.0") return "0";
  return BigNumberFixOf(full.substr(0, 4), full.size());
}

std::string Common::BigNumberDigit(std::string_view full) { return BigNumberDigitOf(full.size()); }

std::string Common::BigNumberFixOf(std::string_view head, std::size_t length) {
  // Texts of up to four characters are shown as they are, without a point.
  if (length < 5 || head.size() < 4) return std::string(head);
  std::string out;
  out.reserve(5);
  // A remainder of 0 means a full leading group of three. Length 5 gives "12.34", length 6 "123.4"
  // and length 7 "1.234".
  std::size_t whole = length % 3 == 0 ? 3 : length % 3;  // characters before the point
  out.append(head.substr(0, whole));
  out.push_back('.');
  out.append(head.substr(whole, 4 - whole));
  return out;
}

std::string Common::BigNumberDigitOf(std::size_t length) {
  if (length == 0) return "";
  // Counts the full groups of three behind the leading one: lengths 5 and 6 give 1, lengths 7 to 9
  // give 2. The letter units start at 6, with 19 digits.
  const std::size_t u = (length - 1) / 3;
  switch (u) {
    case 0: return "";
    // Four digits are shown in full by BigNumberFixOf, so a K would make the amount read a
    // thousand times too large.
    case 1: return length == 4 ? "" : "K";
    case 2: return "M";
    case 3: return "B";
    case 4: return "T";
    case 5: return "Q";
    default: return LetterUnit(u - 6);
  }
}

std::string Common::LetterUnit(std::size_t c) {
  // Blocks of k letters (k = 2, 3, ...) hold (k + 1) * 26 units each.
  std::size_t k = 2;
  // The number of the current block's first unit: 0 for two letters, 78 for three, 182 for four.
  std::size_t start = 0;
  while (c - start >= (k + 1) * 26) {
    start += (k + 1) * 26;
    ++k;
  }
  // Within a block, each run of 26 units turns one more leading letter into a capital, from none
  // up to k. Unit 30 has one capital and letter 4, so it is "Ee".
  const std::size_t capitals = (c - start) / 26;
  // c can be used without subtracting start, because each block's size is a multiple of 26.
  const std::size_t letter = c % 26;
  std::string unit(k, static_cast<char>(Lower_A + letter));
  for (std::size_t i = 0; i < capitals; ++i) unit[i] = static_cast<char>(Capital_A + letter);
  return unit;
}

// --- time ---------------------------------------------------------------------------------

namespace {

// v's digits with a "0" in front when `pad`.
std::string Padded(int v, bool pad) {
  std::string out;
  if (pad) out.push_back('0');
  out.append(std::to_string(v));
  return out;
}

}  // namespace

// Shows the two largest units only, so seconds disappear from one hour on: 3909 gives "01h:05m".
std::string Common::TimeStringHMS(int totalSecond) {
  const int total = totalSecond < 0 ? 0 : totalSecond;
  const int h = total / 3600;
  const int m = total % 3600 / SECONDS_PER_MINUTE;
  const int s = total % SECONDS_PER_MINUTE;
  std::string out;
  if (h >= 1) {
    // 35999 is the last second before ten hours, so hours below 10 get a leading zero.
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

std::string Common::TimeString(int totalSecond) {
  const int total = totalSecond < 0 ? 0 : totalSecond;
  const int h = total / 3600;
  const int r = total % 3600;
  const int m = r / SECONDS_PER_MINUTE;
  const int s = r % SECONDS_PER_MINUTE;
  std::string out;
  if (h > 0) out.append(std::to_string(h)).append(":");
  // r < 600 means fewer than ten minutes past the hour. For 3909, r is 309, which gives "1:05:09";
  // the minutes are written even when they are zero, as in "00:59".
  out.append(Padded(m, r < 600)).append(":").append(Padded(s, s <= 9));
  return out;
}

// --- colours ------------------------------------------------------------------------------

namespace {

// Gives -1 for a character that is not a hexadecimal digit, which HexToColor turns into an
// exception.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

engine::Color Common::HexToColor(std::string_view hex) {
  if (hex.size() != 6 && hex.size() != 8) {
    throw DataError("Not a colour: \"" + std::string(hex) + "\"");
  }
  // Alpha starts at 1, so a six-digit colour is opaque; eight digits overwrite it. "FF8000" gives
  // 1, 128/255 and 0.
  float channel[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < hex.size() / 2; ++i) {
    int hi = HexDigit(hex[2 * i]);
    int lo = HexDigit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) throw DataError("Not a colour: \"" + std::string(hex) + "\"");
    channel[i] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  return {channel[0], channel[1], channel[2], channel[3]};
}

// --- timing and random --------------------------------------------------------------------

engine::Handle Common::Timer(float second, std::function<void()> action) {
  return engine::Routines::Timer(second, [action = std::move(action)] {
    // Calling an empty std::function throws, so a timer without an action simply runs out.
    if (action) action();
  });
}

float Common::GetRandom(float min, float max, int /*digits*/) {
  const double r = static_cast<double>(engine::Random::Range(min, max));
  return static_cast<float>(std::round(r * 100.0) / 100.0);
}

// --- curves -------------------------------------------------------------------------------

engine::Vec3 Common::CalculateCubicBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1,
                                               engine::Vec3 p2) {
  const float u = 1.f - t;
  return p0 * (u * u) + p1 * (2.f * u * t) + p2 * (t * t);
}

std::vector<engine::Vec3> Common::GetBeizerList(engine::Vec3 start, engine::Vec3 control,
                                                engine::Vec3 end, int segmentNum) {
  std::vector<engine::Vec3> points;
  // Must come before the reserve below, where a negative count would convert to a huge size.
  if (segmentNum <= 0) return points;
  points.reserve(static_cast<std::size_t>(segmentNum));
  for (int i = 1; i <= segmentNum; ++i) {
    // Four segments give t = 0.25, 0.5, 0.75 and 1; dividing i afresh each time makes the last t
    // exactly 1, so no step error builds up.
    const float t = static_cast<float>(i) / static_cast<float>(segmentNum);
    points.push_back(CalculateCubicBezierPoint(t, start, control, end));
  }
  return points;
}

float Common::Distance(engine::Vec3 pos1, engine::Vec3 pos2) {
  return engine::Vec2::Distance(pos1.xy(), pos2.xy());
}

// --- barks --------------------------------------------------------------------------------

void Common::PlayDogeSound(std::string_view dogeID) {
  // Drawn first, so the silent 70 % of calls skip the size lookup.
  if (engine::Random::Value() < 0.7f) return;
  const int size = DogeSizeLookup
                       ? DogeSizeLookup(dogeID)
                       : ResourceStation::LoadJson<DogTable>().Size(std::string(dogeID));
  const bool first = engine::Random::Value() < 0.5f;
  SoundName sound;
  if (size == 2) {
    sound = first ? SoundName::Doge_L_1 : SoundName::Doge_L_2;
  } else if (size == 1) {
    sound = first ? SoundName::Doge_M_1 : SoundName::Doge_M_2;
  } else {
    // Every size other than 1 and 2 ends up here, not just 0.
    sound = first ? SoundName::Doge_S_1 : SoundName::Doge_S_2;
  }
  if (BarkPlayer) {
    BarkPlayer(sound);
  } else if (MusicSystem* music = MusicSystem::Instance()) {
    music->PlayBark(sound);
  }
}

// Makes one pass over the text per argument, replacing all occurrences of its placeholder. A
// placeholder without an argument stays in the text, and an argument without a placeholder is
// ignored.
std::string Common::Format(std::string format, std::initializer_list<std::string> args) {
  size_t i = 0;
  for (const std::string& value : args) {
    const std::string key = "{" + std::to_string(i++) + "}";
    for (size_t at = format.find(key); at != std::string::npos; at = format.find(key, at)) {
      format.replace(at, key.size(), value);
      // Moves past the inserted value, so a value that contains its own placeholder is not
      // replaced again without end.
      at += value.size();
    }
  }
  return format;
}

}  // namespace game
