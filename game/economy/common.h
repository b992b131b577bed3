// Common: static helpers every part of the game leans on. The short display of amounts
// ("12.34K", "1.000aa"), time strings, colours, a one-shot timer, rounded random numbers, the
// quadratic curve used for departure paths, clamps and range tests, doge barks and the time.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/routine/routine.h"
#include "game/audio/music_system.h"
#include "game/economy/big_number.h"

namespace game {

// How amounts are shown: letter units ("12.34K", "1.000aa"), scientific ("1.234e15") or
// engineering ("12.34e12", the exponent a multiple of three). Stored by its integer value.
enum class eNotation { Letters = 0, Scientific = 1, Engineering = 2 };

class Common {
 public:
  // Character codes of "a" and "A", the bases of the letter units.
  static constexpr int Lower_A = 97;
  static constexpr int Capital_A = 65;
  static constexpr int SECONDS_PER_MINUTE = 60;
  static constexpr int MINUTES_PER_HOUR = 60;

  // --- short display of amounts ---------------------------------------------------------
  // "12.34K", "1.000aa": the first four characters with a point, then the unit. Reads only the
  // leading digits and the length of v, so it stays cheap for numbers of millions of digits.
  static std::string BigNumberString(const BigNumber& v);
  // The same in a given notation. Below five digits every notation shows the plain number.
  static std::string BigNumberString(const BigNumber& v, eNotation notation);
  // The notation BigNumberString uses; the options and the start-up set it from the
  // preferences.
  static eNotation Notation() { return notation_; }
  static void SetNotation(eNotation notation) { notation_ = notation; }
  // The two halves of the short display of a full decimal text: "12.34" and "K" for "12345".
  static std::string BigNumberFix(std::string_view full);
  static std::string BigNumberDigit(std::string_view full);
  // The same from the first (up to) four characters of the text and its length.
  static std::string BigNumberFixOf(std::string_view head, std::size_t length);
  static std::string BigNumberDigitOf(std::size_t length);
  // The letter unit number c (0 = "aa", 26 = "Aa", 78 = "aaa", ...).
  static std::string LetterUnit(std::size_t c);

  // --- time -------------------------------------------------------------------------------
  // "01h:05m", "05m:09s" or "09s" (negative totals count as 0).
  static std::string TimeStringHMS(int totalSecond);
  // "05:09" or "1:05:09" (negative totals count as 0).
  static std::string TimeString(int totalSecond);
  // The current local date and time, from the game clock.
  static engine::DateTime Now() { return engine::Clock::Now(); }

  // --- colours ----------------------------------------------------------------------------
  // "RRGGBB" or "RRGGBBAA" (hexadecimal, either case); anything else throws DataError.
  static engine::Color HexToColor(std::string_view hex);
  static engine::Color SetColorAlpha(engine::Color color, float a) {
    color.a = a;
    return color;
  }

  // --- timing -----------------------------------------------------------------------------
  // Calls `action` (when given) once after `second` seconds of game time; disposing the handle
  // first cancels the call.
  static engine::Handle Timer(float second, std::function<void()> action);
  // Does nothing: a default callback.
  static void Empty() {}
  // `format` with each "{i}" replaced by the i-th argument (localised texts with placeholders).
  static std::string Format(std::string format, std::initializer_list<std::string> args);

  // --- random -----------------------------------------------------------------------------
  // Uniform in [min, max], rounded to 2 decimals (halves away from zero) whatever `digits` is.
  static float GetRandom(float min, float max, int digits);

  // --- curves and geometry ----------------------------------------------------------------
  // (1-t)^2 p0 + 2(1-t)t p1 + t^2 p2: the quadratic curve through three control points.
  static engine::Vec3 CalculateCubicBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1,
                                                engine::Vec3 p2);
  // segmentNum points of that curve at t = i / segmentNum, i = 1..segmentNum (the start is not
  // in the list, the end is the last point).
  static std::vector<engine::Vec3> GetBeizerList(engine::Vec3 start, engine::Vec3 control,
                                                 engine::Vec3 end, int segmentNum);
  // Distance in the x-y plane; z is ignored.
  static float Distance(engine::Vec3 pos1, engine::Vec3 pos2);

  // --- clamps and ranges ------------------------------------------------------------------
  static int CheckValid_Int(int num, int min, int max) {
    return num < min ? min : (num > max ? max : num);
  }
  static float CheckValid_Float(float num, float min, float max) {
    return num < min ? min : (num > max ? max : num);
  }
  template <class N, class L, class H>
  static bool InRangeEqual(const N& num, const L& min, const H& max) {
    return min <= num && num <= max;
  }
  template <class N, class L, class H>
  static bool InRangeNoEqual(const N& num, const L& min, const H& max) {
    return min < num && num < max;
  }

  // --- doge barks -------------------------------------------------------------------------
  // Barks on 30 % of calls, with one of the two clips of the doge's size class (DogTable).
  static void PlayDogeSound(std::string_view dogeID);
  // Where the bark goes; unset, MusicSystem.PlayBark (nothing when there is no scene).
  static std::function<void(SoundName sound)> BarkPlayer;
  // The size class (0 small, 1 medium, 2 large) of a doge; unset, DogTable.Size.
  static std::function<int(std::string_view dogeID)> DogeSizeLookup;

 private:
  static inline eNotation notation_ = eNotation::Letters;

 public:
  // --- swaps ------------------------------------------------------------------------------
  template <class T>
  static void SwapData(T& a, T& b) {
    using std::swap;
    swap(a, b);
  }
  template <class T>
  static void SwapList(std::vector<T>& list, int i, int j) {
    using std::swap;
    swap(list.at(static_cast<std::size_t>(i)), list.at(static_cast<std::size_t>(j)));
  }
  template <class T>
  static void SwapArray(std::span<T> array, int i, int j) {
    using std::swap;
    swap(array[static_cast<std::size_t>(i)], array[static_cast<std::size_t>(j)]);
  }
  template <class T, std::size_t N>
  static void SwapArray(std::array<T, N>& array, int i, int j) {
    SwapArray(std::span<T>(array), i, j);
  }
  template <class T, std::size_t N>
  static void SwapArray(T (&array)[N], int i, int j) {
    SwapArray(std::span<T>(array), i, j);
  }
  // count times: swap the first element with a uniformly drawn one. Returns the same list.
  template <class T>
  static std::vector<T>& RandomSort(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
      SwapList(list, 0, engine::Random::Range(0, count));
    }
    return list;
  }
};

}  // namespace game
