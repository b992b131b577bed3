/*
 * Pins down the shared game helpers with worked examples, from short amount texts, time strings
 * and colours to random picks, curves, timers and the stepped progress bar. Amounts are checked
 * from two sides: fixed tables give the expected text, and two small generators rebuild the letter
 * units without calling the code under test. Random tests seed the engine first, so their bounds
 * are judged on a repeatable sequence. Notation and the random seed are state outside any one
 * test, so a test that changes the notation has to put it back, while tests that need frames or
 * the music system build their own app first.
 */
#include "game/base/common.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "game/audio/doge_bark.h"
#include "game/hud/big_number_progress_bar.h"
#include "tests/support/test_app.h"

namespace game {
namespace {

// Raises 10 to n in integer arithmetic, so huge amounts never pass through decimal text. The
// result has n + 1 digits, which is the count to use when working out a unit: TenTo(18) has 19.
BigNumber TenTo(unsigned long n) {
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, n);
  return BigNumber(p);
}

// --- short display ------------------------------------------------------------------------

struct DisplayCase {
  // Held as a BigNumber, so a row can start from a plain integer or from a TenTo expression too
  // large for built-in types.
  BigNumber value;
  const char* display;
};

// GoogleTest finds this by argument-dependent lookup and prints the expected text for a failing
// row instead of the raw bytes of the struct. It has to stay in the namespace of DisplayCase.
void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.display; }

class ShortDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(ShortDisplay, MatchesTheTable) {
  const DisplayCase& c = GetParam();
  EXPECT_EQ(Common::BigNumberString(c.value), c.display);
  // The halves taken from the full text agree with the cheap path.
  const std::string full = c.value.ToString();
  // Both halves get the same full text because each works out the digit grouping for itself. For
  // 12345 they give "12.34" and "K"; if only one changed its grouping, the joined text would no
  // longer match the table.
  EXPECT_EQ(Common::BigNumberFix(full) + Common::BigNumberDigit(full), c.display);
}

// Up to four digits are shown whole. From five on, the unit number is (digits - 1) / 3 and the
// head has (digits - 1) mod 3 + 1 digits, filled up to four and cut, not rounded: 99999 gives
// 99.99K, not 100.0K. K, M, B, T and Q are units 1 to 5, and letters start at unit 6. TenTo(252) *
// 98765 has 257 digits, so unit 85 is letter unit 79, "bbb", with a two-digit head. For -12345 the
// sign counts as a character, hence three characters before the point.
INSTANTIATE_TEST_SUITE_P(
    Table, ShortDisplay,
    ::testing::Values(
        DisplayCase{0, "0"}, DisplayCase{7, "7"}, DisplayCase{999, "999"},
        DisplayCase{1234, "1234"}, DisplayCase{9999, "9999"}, DisplayCase{10000, "10.00K"},
        DisplayCase{12345, "12.34K"}, DisplayCase{99999, "99.99K"}, DisplayCase{123456, "123.4K"},
        DisplayCase{1234567, "1.234M"}, DisplayCase{1000000000, "1.000B"},
        DisplayCase{TenTo(12), "1.000T"}, DisplayCase{TenTo(15), "1.000Q"},
        DisplayCase{TenTo(17), "100.0Q"}, DisplayCase{TenTo(18) - 1, "999.9Q"},  // 18 digits
        DisplayCase{TenTo(18), "1.000aa"}, DisplayCase{TenTo(20), "100.0aa"},
        DisplayCase{TenTo(21), "1.000bb"}, DisplayCase{TenTo(93), "1.000zz"},
        DisplayCase{TenTo(96) - 1, "999.9zz"}, DisplayCase{TenTo(96), "1.000Aa"},
        DisplayCase{TenTo(99), "1.000Bb"}, DisplayCase{TenTo(174), "1.000AA"},
        DisplayCase{TenTo(249), "1.000ZZ"}, DisplayCase{TenTo(252), "1.000aaa"},
        DisplayCase{TenTo(252) * 98765, "98.76bbb"}, DisplayCase{TenTo(327) * 4321, "4.321Aaa"},
        // Never shown in play, but the rule reads the text as it is.
        DisplayCase{-BigNumber(12345), "-12.3K"}));

// The letters' table of amounts in the two other notations.
struct NotationCase {
  // One amount with both expected texts, so a row shows how the exponents differ for the same
  // digits.
  BigNumber value;
  const char* scientific;
  const char* engineering;
};

void PrintTo(const NotationCase& c, std::ostream* os) { *os << c.scientific; }

class NotationDisplay : public ::testing::TestWithParam<NotationCase> {};

// Passes the notation explicitly, so these rows do not depend on the current setting.
TEST_P(NotationDisplay, MatchesTheTable) {
  const NotationCase& c = GetParam();
  EXPECT_EQ(Common::BigNumberString(c.value, eNotation::Scientific), c.scientific);
  EXPECT_EQ(Common::BigNumberString(c.value, eNotation::Engineering), c.engineering);
}

// Below five digits no exponent appears. Scientific uses digits - 1 as the exponent, while
// engineering lowers it to a multiple of three and moves the point to match. TenTo(252) * 98765
// has 257 digits: 9.876e256 in the first form, and 98.76e255 in the second because 256 mod 3 is 1.
// Digits are cut here too.
INSTANTIATE_TEST_SUITE_P(
    Table, NotationDisplay,
    ::testing::Values(
        NotationCase{0, "0", "0"}, NotationCase{999, "999", "999"},
        NotationCase{1234, "1234", "1234"}, NotationCase{9999, "9999", "9999"},
        NotationCase{10000, "1.000e4", "10.00e3"}, NotationCase{12345, "1.234e4", "12.34e3"},
        NotationCase{99999, "9.999e4", "99.99e3"}, NotationCase{123456, "1.234e5", "123.4e3"},
        NotationCase{1234567, "1.234e6", "1.234e6"}, NotationCase{1000000000, "1.000e9", "1.000e9"},
        NotationCase{TenTo(15), "1.000e15", "1.000e15"},
        NotationCase{TenTo(17), "1.000e17", "100.0e15"},
        NotationCase{TenTo(18) - 1, "9.999e17", "999.9e15"},
        NotationCase{TenTo(18), "1.000e18", "1.000e18"},
        NotationCase{TenTo(20), "1.000e20", "100.0e18"},
        NotationCase{TenTo(252), "1.000e252", "1.000e252"},
        NotationCase{TenTo(252) * 98765, "9.876e256", "98.76e255"},
        // A sign keeps the letter form rather than a wrong exponent.
        NotationCase{-BigNumber(12345), "-12.3K", "-12.3K"}));

TEST(NotationDisplay, TheSettingChoosesTheForm) {
  // The notation is a static setting that outlives the test. Restoring it in a destructor also
  // covers an early exit, which would otherwise leave later letter-form checks running in another
  // notation.
  struct Restore {
    ~Restore() { Common::SetNotation(eNotation::Letters); }
  } restore;
  // 12 followed by 15 zeros has 17 digits, so the three forms differ visibly: exponent 16,
  // exponent 15 with a two-digit head, and unit 16 / 3 = 5, which is Q.
  const BigNumber v = TenTo(15) * 12;
  Common::SetNotation(eNotation::Scientific);
  EXPECT_EQ(Common::BigNumberString(v), "1.200e16");
  Common::SetNotation(eNotation::Engineering);
  EXPECT_EQ(Common::BigNumberString(v), "12.00e15");
  Common::SetNotation(eNotation::Letters);
  EXPECT_EQ(Common::BigNumberString(v), "12.00Q");
}

TEST(ShortDisplay, HalvesOfAText) {
  // Zero with a fraction is a special case. Another three-character text such as "1.5" is kept as
  // it stands, as the last check here shows.
  EXPECT_EQ(Common::BigNumberFix("0.0"), "0");
  EXPECT_EQ(Common::BigNumberFix("12345"), "12.34");
  EXPECT_EQ(Common::BigNumberDigit("12345"), "K");
  EXPECT_EQ(Common::BigNumberFix("1234"), "1234");
  EXPECT_EQ(Common::BigNumberDigit("1234"), "");
  // Nine digits leave (9 - 1) mod 3 + 1 = 3 before the point, so just one more digit fits into the
  // four.
  EXPECT_EQ(Common::BigNumberFix("123456789"), "123.4");
  EXPECT_EQ(Common::BigNumberDigit("123456789"), "M");
  // A fractional text counts its point and fraction digits.
  EXPECT_EQ(Common::BigNumberString(BigNumber::Parse("1234.5")), "123.4K");
  // Three characters are below the five needed for a unit, so the fraction survives unchanged.
  EXPECT_EQ(Common::BigNumberString(BigNumber::Parse("1.5")), "1.5");
}

// The units in reading order, built block by block independently of LetterUnit.
std::vector<std::string> UnitsInOrder(std::size_t count) {
  // The outer loop sets the unit length, the middle one the number of leading capitals, the inner
  // one the letter. Length 2 gives aa to zz, Aa to Zz and AA to ZZ, 3 * 26 = 78 units; length 3
  // gives 4 * 26 = 104. Each loop tests the count as well, so the list stops at exactly the
  // requested size, even in mid-alphabet.
  std::vector<std::string> units;
  for (std::size_t k = 2; units.size() < count; ++k) {
    for (std::size_t capitals = 0; capitals <= k && units.size() < count; ++capitals) {
      for (char letter = 0; letter < 26 && units.size() < count; ++letter) {
        std::string u(capitals, static_cast<char>('A' + letter));
        u += std::string(k - capitals, static_cast<char>('a' + letter));
        units.push_back(u);
      }
    }
  }
  return units;
}

// One unit far down the list, walking the same order 26 units at a time.
std::string UnitAt(std::size_t index) {
  // Needs no end condition, because lengths are unbounded and each step takes 26 off the index
  // until it falls inside one alphabet. Index 104 loses 78 over length 2 and 26 over "aaa" to
  // "zzz", leaving 0 with one capital: "Aaa".
  for (std::size_t k = 2;; ++k) {
    for (std::size_t capitals = 0; capitals <= k; ++capitals) {
      if (index < 26) {
        const char letter = static_cast<char>(index);
        return std::string(capitals, static_cast<char>('A' + letter)) +
               std::string(k - capitals, static_cast<char>('a' + letter));
      }
      index -= 26;
    }
  }
}

TEST(ShortDisplay, LetterUnitsRunInBlocks) {
  // 400 units cover lengths 2 and 3 and reach into length 4, which starts at 78 + 104 = 182.
  // UnitAt is checked against the same list because the million-digit test relies on it far beyond
  // this range.
  const std::vector<std::string> units = UnitsInOrder(400);
  for (std::size_t c = 0; c < units.size(); ++c) {
    ASSERT_EQ(Common::LetterUnit(c), units[c]) << c;
    ASSERT_EQ(UnitAt(c), units[c]) << c;
  }
  EXPECT_EQ(Common::LetterUnit(25), "zz");
  EXPECT_EQ(Common::LetterUnit(26), "Aa");
  EXPECT_EQ(Common::LetterUnit(77), "ZZ");
  EXPECT_EQ(Common::LetterUnit(78), "aaa");
  EXPECT_EQ(Common::LetterUnit(181), "ZZZ");
  EXPECT_EQ(Common::LetterUnit(182), "aaaa");
}

TEST(ShortDisplay, MillionDigitAmountsWithoutWritingThem) {
  // A million digits: u = 999,999 / 3 = 333,333, letter unit number 333,327; the head takes
  // one digit before the point (n mod 3 = 1).
  const BigNumber million = TenTo(999'999);
  // The expected unit comes from UnitAt, so LetterUnit is not used to confirm itself.
  EXPECT_EQ(Common::BigNumberString(million), "1.000" + UnitAt(333'327));
  // Five times the power less one is a 4 followed by nines. Rounding would give 5.000, so this
  // catches a head that is not cut.
  EXPECT_EQ(Common::BigNumberString(million * 5 - 1), "4.999" + UnitAt(333'327));
  // One less than the power loses a digit: 999,998 / 3 is 333,332 with remainder 2, so the
  // previous unit appears with three digits before the point.
  EXPECT_EQ(Common::BigNumberString(million - 1), "999.9" + UnitAt(333'326));
  // 10^(10^6) has 1,000,001 digits: the same unit, two digits before the point.
  const BigNumber v = TenTo(1'000'000);
  EXPECT_EQ(Common::BigNumberString(v), "10.00" + UnitAt(333'327));
  // 1,000,005 digits: the next unit.
  EXPECT_EQ(Common::BigNumberString(v * 12345 + 6789), "123.4" + UnitAt(333'328));
}

// --- time strings -------------------------------------------------------------------------

TEST(TimeStrings, RemainingTime) {
  // Shows the two largest units and drops the rest: 3725 seconds are 1 h 2 min 5 s and become
  // "01h:02m". Hours are padded to two digits but may grow past them, and a negative total counts
  // as zero.
  const std::map<int, std::string> cases = {
      {3725, "01h:02m"},  {125, "02m:05s"},  {9, "09s"},          {36000, "10h:00m"},
      {35999, "09h:59m"}, {3600, "01h:00m"}, {60, "01m:00s"},     {59, "59s"},
      {0, "00s"},         {-5, "00s"},       {360000, "100h:00m"}};
  for (const auto& [total, text] : cases) EXPECT_EQ(Common::TimeStringHMS(total), text) << total;
}

// Unlike the remaining-time form, this keeps the seconds at any length. The hour appears from 3600
// on and is not padded, so 3599 is "59:59" and 3600 is "1:00:00".
TEST(TimeStrings, ClockStyle) {
  const std::map<int, std::string> cases = {{65, "01:05"},     {3725, "1:02:05"},   {0, "00:00"},
                                            {599, "09:59"},    {600, "10:00"},      {3599, "59:59"},
                                            {3600, "1:00:00"}, {36000, "10:00:00"}, {-1, "00:00"}};
  for (const auto& [total, text] : cases) EXPECT_EQ(Common::TimeString(total), text) << total;
}

// --- colours ------------------------------------------------------------------------------

TEST(Colours, FromHex) {
  EXPECT_EQ(Common::HexToColor("FF000080"), engine::Color(1, 0, 0, 128 / 255.f));
  // Six digits leave out the alpha byte, which then means fully opaque.
  EXPECT_EQ(Common::HexToColor("00FF00"), engine::Color(0, 1, 0, 1));
  EXPECT_EQ(Common::HexToColor("AAAAAA"), engine::Color::FromBytes(0xAA, 0xAA, 0xAA));
  EXPECT_EQ(Common::HexToColor("1a2B3c"), engine::Color::FromBytes(0x1A, 0x2B, 0x3C));
  // Only six or eight hex digits are accepted, so a leading # fails. "GG0000" and "12345z" have a
  // valid length and test the digit check alone, the latter with its fault in the last place.
  for (const char* bad :
       {"", "FFF", "FF00", "GG0000", "FF00001", "#FF0000", "FF0000FFF", "12345z"}) {
    EXPECT_THROW(Common::HexToColor(bad), DataError) << bad;
  }
  EXPECT_EQ(Common::SetColorAlpha(engine::Color(0.2f, 0.4f, 0.6f, 1), 0.5f),
            engine::Color(0.2f, 0.4f, 0.6f, 0.5f));
}

// --- random -------------------------------------------------------------------------------

TEST(Random, TwoDecimalsWhateverTheDigits) {
  engine::Random::Seed(7);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    // The third argument asks for five digits, yet the result must still lie on a hundredth. The
    // tolerance below absorbs the float error of values such as 0.99.
    const float r = Common::GetRandom(0, 1, 5);
    ASSERT_GE(r, 0.f);
    ASSERT_LE(r, 1.f);
    const double hundredths = static_cast<double>(r) * 100.0;
    ASSERT_NEAR(hundredths, std::round(hundredths), 1e-4) << r;
    sawLow |= r < 0.1f;
    sawHigh |= r > 0.9f;
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // Equal bounds take chance out of the call and leave just the rounding to be tested.
  EXPECT_FLOAT_EQ(Common::GetRandom(2.345f, 2.345f, 0), 2.35f);  // half away from zero
  EXPECT_FLOAT_EQ(Common::GetRandom(-2.345f, -2.345f, 0), -2.35f);
}

TEST(Random, BarksOnAboutThirtyPercentWithTheSizeClips) {
  std::vector<SoundName> played;
  // The sink replaces both the player and the size lookup, so no app is needed. The comparison
  // with "Medium" yields 1 or 0, making the sizes 0, 1 and 2 for small, medium and large.
  const Common::BarkSink sink{
      [&](SoundName sound) { played.push_back(sound); },
      [](std::string_view id) { return id == "Large" ? 2 : id == "Medium"; }};
  engine::Random::Seed(11);
  const struct {
    const char* id;
    SoundName first, second;
  } doges[] = {{"Small", SoundName::Doge_S_1, SoundName::Doge_S_2},
               {"Medium", SoundName::Doge_M_1, SoundName::Doge_M_2},
               {"Large", SoundName::Doge_L_1, SoundName::Doge_L_2}};
  for (const auto& doge : doges) {
    played.clear();
    for (int i = 0; i < 4000; ++i) Common::PlayDogeSound(doge.id, sink);
    // About 1200 of 4000 calls should bark; the margin of 0.03 allows 120 either way.
    EXPECT_NEAR(static_cast<double>(played.size()) / 4000.0, 0.3, 0.03) << doge.id;
    const auto firsts = std::count(played.begin(), played.end(), doge.first);
    const auto seconds = std::count(played.begin(), played.end(), doge.second);
    // The two counts must add up to everything played, so a clip of another size cannot slip in
    // unnoticed.
    EXPECT_EQ(firsts + seconds, static_cast<long>(played.size())) << doge.id;
    EXPECT_NEAR(static_cast<double>(firsts) / static_cast<double>(played.size()), 0.5, 0.08);
  }
}

TEST(Random, BarkGoesToTheMusicSystem) {
  testing_support::TestApp app;
  MusicSystem* music = MusicSystem::Instance();
  ASSERT_NE(music, nullptr);
  // With no play function in the sink, the bark has to reach the MusicSystem of the running app.
  // The lookup answers medium for any id, so just the two medium clips are acceptable.
  const Common::BarkSink mediumSize{nullptr, [](std::string_view) { return 1; }};
  engine::Random::Seed(5);
  for (int i = 0; i < 50; ++i) Common::PlayDogeSound("Doge1_3_1", mediumSize);
  EXPECT_TRUE(music->LastBark() == SoundName::Doge_M_1 || music->LastBark() == SoundName::Doge_M_2);
}

TEST(Random, RandomSortKeepsTheElements) {
  engine::Random::Seed(3);
  std::vector<int> list(20);
  std::iota(list.begin(), list.end(), 0);
  // The shuffle works in place and returns the caller's own list, which the address comparison
  // proves. Sorting a copy then shows that no element was lost or doubled.
  std::vector<int>& same = Common::RandomSort(list);
  EXPECT_EQ(&same, &list);
  std::vector<int> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> expected(20);
  std::iota(expected.begin(), expected.end(), 0);
  EXPECT_EQ(sorted, expected);
  // A shuffle may legally return the original order. The fixed seed and 20 elements keep this
  // check from failing by chance.
  EXPECT_NE(list, expected);
  std::vector<int> empty;
  EXPECT_TRUE(Common::RandomSort(empty).empty());
}

TEST(Swaps, SwapTwoValues) {
  int a = 1, b = 2;
  Common::SwapData(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
  std::vector<std::string> list = {"x", "y", "z"};
  Common::SwapList(list, 0, 2);
  EXPECT_EQ(list, (std::vector<std::string>{"z", "y", "x"}));
  int array[3] = {4, 5, 6};
  Common::SwapArray(array, 0, 1);
  EXPECT_EQ(array[0], 5);
  EXPECT_EQ(array[1], 4);
}

// --- curves, distances, ranges ------------------------------------------------------------

TEST(Curve, QuadraticThroughThreePoints) {
  const engine::Vec3 p0(0, 0), p1(10, 20), p2(20, 0);
  EXPECT_EQ(Common::CalculateCubicBezierPoint(0, p0, p1, p2), p0);
  EXPECT_EQ(Common::CalculateCubicBezierPoint(1, p0, p1, p2), p2);
  // At t = 0.5 the weights are 1/4, 1/2 and 1/4: x is 5 + 5 = 10 and y is 10. The curve therefore
  // passes below the middle control point instead of through it.
  EXPECT_EQ(Common::CalculateCubicBezierPoint(0.5f, p0, p1, p2), engine::Vec3(10, 10));

  // Samples at t = i / 50 for i from 1 to 50: the start point is left out and the end point
  // included. Code that draws the path must supply the start itself.
  const std::vector<engine::Vec3> path = Common::GetBeizerList(p0, p1, p2, 50);
  ASSERT_EQ(path.size(), 50u);
  EXPECT_EQ(path.back(), p2);
  EXPECT_EQ(path.front(), Common::CalculateCubicBezierPoint(1.f / 50, p0, p1, p2));
  EXPECT_NE(path.front(), p0);
  EXPECT_TRUE(Common::GetBeizerList(p0, p1, p2, 0).empty());
}

TEST(Geometry, DistanceIgnoresDepth) {
  // The flat offsets 3 and 4 give 5; counting the depth difference of 12 would give 13.
  EXPECT_FLOAT_EQ(Common::Distance({0, 0, 5}, {3, 4, -7}), 5.f);
}

TEST(Ranges, ClampAndTest) {
  EXPECT_EQ(Common::CheckValid_Int(-3, 0, 10), 0);
  EXPECT_EQ(Common::CheckValid_Int(13, 0, 10), 10);
  EXPECT_EQ(Common::CheckValid_Int(4, 0, 10), 4);
  EXPECT_FLOAT_EQ(Common::CheckValid_Float(1.5f, 0, 1), 1.f);
  EXPECT_FLOAT_EQ(Common::CheckValid_Float(-0.5f, 0, 1), 0.f);
  // Both bounds belong to the range here, while the NoEqual form excludes both, for integers and
  // floats alike.
  EXPECT_TRUE(Common::InRangeEqual(1, 1, 3));
  EXPECT_TRUE(Common::InRangeEqual(3.f, 1, 3));
  EXPECT_FALSE(Common::InRangeNoEqual(1, 1, 3));
  EXPECT_FALSE(Common::InRangeNoEqual(3.f, 1, 3));
  EXPECT_TRUE(Common::InRangeNoEqual(2.5f, 1, 3));
  EXPECT_FALSE(Common::InRangeEqual(4, 1, 3));
}

// --- timer --------------------------------------------------------------------------------

TEST(TimerTest, FiresOnceAfterTheDelayAndCanBeCancelled) {
  testing_support::TestApp app(0.1);
  int fired = 0, cancelled = 0;
  // The returned handle is dropped on purpose of the check: the action must still run, so a timer
  // does not depend on its handle being kept.
  Common::Timer(0.5f, [&] { ++fired; });
  engine::Handle h = Common::Timer(0.5f, [&] { ++cancelled; });
  Common::Timer(0.2f, nullptr);  // no action: nothing to call, nothing breaks
  app.RunSeconds(0.3);
  EXPECT_EQ(fired, 0);
  // Cancels at 0.3 s, before the delay of 0.5 s is up. The next run passes that moment, where the
  // first timer fires and this one must not.
  h.Dispose();
  app.RunSeconds(0.5);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(cancelled, 0);
  // A further second would fit two more delays, so an unchanged count shows that the timer does
  // not repeat.
  app.RunSeconds(1.0);
  EXPECT_EQ(fired, 1);
}

// --- progress bar -------------------------------------------------------------------------

TEST(ProgressBar, MovesInEqualSteps) {
  BigNumberProgressBar bar;
  // PartCount has to be set before Awake, which derives PartSpace from it as 1 / PartCount.
  bar.PartCount = 10;
  bar.Awake();
  EXPECT_FLOAT_EQ(bar.PartSpace, 0.1f);
  // The fill is the number of complete parts: 0.35 * 10 = 3.5 gives three parts, 0.3. The ratio
  // 0.1 sits exactly on a step and must count as reached. Ratios above 1 fill the bar and negative
  // ones empty it.
  const struct {
    BigNumber ratio;
    float fill;
  } cases[] = {{BigNumber::Parse("0.35"), 0.3f},
               {BigNumber::Parse("0.05"), 0.f},
               {BigNumber(0), 0.f},
               {BigNumber::Parse("0.1"), 0.1f},
               {BigNumber::Parse("0.999"), 0.9f},
               {BigNumber(1), 1.f},
               {BigNumber(5), 1.f},
               {BigNumber(-1), 0.f},
               {TenTo(40), 1.f}};
  for (const auto& c : cases) {
    bar.ShowValue(c.ratio);
    EXPECT_FLOAT_EQ(bar.FillAmount(), c.fill) << c.ratio;
  }
}

TEST(ProgressBar, SinglePartAndBadCounts) {
  BigNumberProgressBar bar;  // PartCount 1 by default
  bar.Awake();
  // A single part makes the bar all or nothing, so 0.99 still shows empty.
  bar.ShowValue(BigNumber::Parse("0.99"));
  EXPECT_EQ(bar.FillAmount(), 0.f);
  bar.ShowValue(BigNumber(1));
  EXPECT_EQ(bar.FillAmount(), 1.f);

  BigNumberProgressBar zero;
  zero.PartCount = 0;
  zero.Awake();
  // Awake raises a count of zero to 1, which keeps the step width finite; the bar then behaves
  // like the single-part one above.
  EXPECT_EQ(zero.PartCount, 1);
  zero.ShowValue(BigNumber::Parse("0.5"));
  EXPECT_EQ(zero.FillAmount(), 0.f);
}

}  // namespace
}  // namespace game
