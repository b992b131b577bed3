/*
 * Pins down BigNumber, an exact fraction built on GMP, and HeadTracker, which gives the first
 * characters and the length of an amount that changes by steps. Expected values are built with Q
 * and TenTo, so they pass through no text or float on the way. The tests go from parsing and
 * writing through floats, arithmetic and comparison to leading digits, where the quick answers are
 * held against the fully written text. The tracker tests then hold HeadTracker against the plain
 * Head, and the tracker has to hear of each change to the amount before it is asked again.
 */
#include "game/base/big_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {
namespace {

// mpq_class does not reduce the fraction it is given, and several tests pass unreduced pairs such
// as 2/4 or 1520875/10000. They rely on BigNumber bringing these to lowest terms.
BigNumber Q(long num, long den) { return BigNumber(mpq_class(num, den)); }

BigNumber TenTo(unsigned long n) {
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, n);
  return BigNumber(p);
}

// --- reading ------------------------------------------------------------------------------

struct ParseCase {
  const char* text;
  // The expected value is num/den: "1,234.50" is 2469/2.
  long num;
  long den;
};

class BigNumberParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(BigNumberParse, ReadsTheTextForm) {
  const ParseCase& c = GetParam();
  EXPECT_EQ(BigNumber::Parse(c.text), Q(c.num, c.den)) << c.text;
  ASSERT_TRUE(BigNumber::TryParse(c.text).has_value()) << c.text;
  EXPECT_EQ(*BigNumber::TryParse(c.text), Q(c.num, c.den)) << c.text;
}

// Commas are dropped wherever they stand, even after the point, so "1,2,3.4,5" reads as 123.45,
// that is 12345/100. A point may lack digits on one side, as in ".5" and "5.".
INSTANTIATE_TEST_SUITE_P(
    Texts, BigNumberParse,
    ::testing::Values(ParseCase{"1,234.50", 2469, 2}, ParseCase{"-7", -7, 1},
                      ParseCase{"12.345", 12345, 1000}, ParseCase{"1,000,000", 1000000, 1},
                      ParseCase{"0", 0, 1}, ParseCase{"-0", 0, 1}, ParseCase{"007", 7, 1},
                      ParseCase{"-0.5", -1, 2}, ParseCase{".5", 1, 2}, ParseCase{"5.", 5, 1},
                      ParseCase{"1,2,3.4,5", 12345, 100}, ParseCase{"-12.345", -12345, 1000},
                      ParseCase{"152.0875", 1520875, 10000}));

TEST(BigNumberParseErrors, RejectsAnythingElseNamingTheText) {
  const char* bad[] = {"",   "abc", "1e5", "-",   ".",    "-.",   "1.2.3", "+5",
                       " 5", "5 ",  "5-",  "--5", "1,2a", "0x10", ",",     "1..2"};
  // Both entry points must agree on what is malformed: TryParse gives an empty optional, Parse
  // throws. A lone sign, point or comma fails because it holds no digit.
  for (const char* text : bad) {
    EXPECT_FALSE(BigNumber::TryParse(text).has_value()) << '"' << text << '"';
    try {
      BigNumber::Parse(text);
      ADD_FAILURE() << "no error for \"" << text << '"';
    } catch (const BigNumberFormatError& e) {
      EXPECT_EQ(e.Text(), text);
      EXPECT_NE(std::string(e.what()).find("\"" + std::string(text) + "\""), std::string::npos)
          << e.what();
    }
  }
  // It is a data fault like any other.
  EXPECT_THROW(BigNumber::Parse("12a"), DataError);
}

// Sixty digits and 10^300 are far beyond a 64-bit integer, so a detour through a built-in type
// would lose digits here.
TEST(BigNumberParse, ReadsLongDigitStringsExactly) {
  const std::string digits = "123456789012345678901234567890123456789012345678901234567890";
  EXPECT_EQ(BigNumber::Parse(digits).ToString(), digits);
  EXPECT_EQ(BigNumber::Parse("-" + digits).ToString(), "-" + digits);
  EXPECT_EQ(BigNumber::Parse("1" + std::string(300, '0')), TenTo(300));
}

// --- writing ------------------------------------------------------------------------------

TEST(BigNumberWrite, WholeAndFractionalForms) {
  struct Case {
    BigNumber value;
    std::string text;
  };
  const std::vector<Case> cases = {
      {Q(3, 2), "1.5"},
      {Q(2469, 2), "1234.5"},
      {Q(1520875, 10000), "152.0875"},
      {Q(-3, 2), "-1.5"},
      {Q(-1, 2), "-0.5"},
      {Q(1, 8), "0.125"},
      {BigNumber(0), "0"},
      {BigNumber(7), "7"},
      {BigNumber(-42), "-42"},
      {BigNumber(std::numeric_limits<int32_t>::min()), "-2147483648"},
      {BigNumber(int64_t{1} << 62), "4611686018427387904"},
      {Q(1, 3), "0." + std::string(100, '3')},
      // Cut, not rounded.
      {Q(2, 3), "0." + std::string(100, '6')},
      {Q(-5, 3), "-1." + std::string(100, '6')},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.ToString(), c.text);
}

TEST(BigNumberWrite, FractionBeyondHundredDigitsIsCutAway) {
  // The only nonzero digit of 10^-150 stands at decimal place 150, past the 100 places that are
  // written. That of 10^-100 falls on the last written place, after 99 zeros.
  const BigNumber tiny = BigNumber(1) / TenTo(150);
  EXPECT_EQ(tiny.ToString(), "0");
  EXPECT_EQ((-tiny).ToString(), "0");  // no "-0"
  EXPECT_EQ((BigNumber(3) + tiny).ToString(), "3");
  EXPECT_EQ((BigNumber(1) / TenTo(100)).ToString(), "0." + std::string(99, '0') + "1");
}

TEST(BigNumberWrite, WrittenTextReadsBack) {
  // Each of these has a short finite decimal form. A value such as 1/3 would not read back equal,
  // since its text is cut.
  const BigNumber values[] = {Q(2469, 2), Q(-1, 2), Q(1520875, 10000), TenTo(80) + 1,
                              -TenTo(40) - Q(1, 4)};
  for (const BigNumber& v : values) EXPECT_EQ(BigNumber::Parse(v.ToString()), v) << v;
}

// --- floats -------------------------------------------------------------------------------

TEST(BigNumberFloat, TakesSevenSignificantDigitsExactly) {
  struct Case {
    float f;
    long num;
    long den;
  };
  // The float nearest 1.1 is really about 1.10000002; rounding to seven significant digits gives
  // 1.100000, hence exactly 11/10. By the same rule 16777216, with eight digits, becomes 16777220.
  const Case cases[] = {{1.1f, 11, 10},
                        {0.1f, 1, 10},
                        {1.15f, 23, 20},
                        {-2.5f, -5, 2},
                        {0.f, 0, 1},
                        {123456.7f, 1234567, 10},
                        {1e-3f, 1, 1000},
                        {16777216.f, 16777220, 1},  // 7 digits only
                        {0.3333333f, 3333333, 10000000}};
  for (const Case& c : cases) {
    EXPECT_EQ(BigNumber::FromFloat(c.f), Q(c.num, c.den)) << c.f;
    EXPECT_EQ(BigNumber(c.f), Q(c.num, c.den)) << c.f;
  }
  EXPECT_EQ(BigNumber::FromFloat(1e20f), TenTo(20));
  EXPECT_EQ(BigNumber::FromFloat(-3.4e38f), -BigNumber::Parse("34") * TenTo(37));
}

TEST(BigNumberFloat, RoundsHalfToEvenAndReachesTheSmallestFloats) {
  // Exact halves at the seventh digit go to the even neighbour, as "%.6e" writes them.
  EXPECT_EQ(BigNumber::FromFloat(16777215.f), BigNumber(16777220));
  // 16777205 lies midway between 16777200 and 16777210; the seventh digit stays at the even 0, so
  // it goes down. 16777215 above goes up, because its seventh digit 1 is odd.
  EXPECT_EQ(BigNumber::FromFloat(16777205.f), BigNumber(16777200));
  EXPECT_EQ(BigNumber::FromFloat(-16777215.f), BigNumber(-16777220));
  // Tiny values whose binary expansion is too long for the fast path.
  EXPECT_EQ(BigNumber::FromFloat(1e-30f), BigNumber(1) / TenTo(30));
  // The smallest positive float is written 1.401298e-45, which is 1401298 over 10^51.
  EXPECT_EQ(BigNumber::FromFloat(std::numeric_limits<float>::denorm_min()),
            BigNumber(1401298) / TenTo(51));
  EXPECT_EQ(BigNumber::FromFloat(std::ldexp(1.f, -21)), BigNumber(4768372) / TenTo(13));
}

TEST(BigNumberFloat, NoBinaryErrorLeaksIntoProducts) {
  // With the raw binary value of 1.1f the product would come out slightly above 121, and the
  // equality would fail. Repeated multiplication and Pow are both held to the exact result.
  const BigNumber rate = BigNumber::FromFloat(1.1f);
  EXPECT_EQ(BigNumber(100) * rate * rate, BigNumber(121));
  EXPECT_EQ((BigNumber(100) * rate.Pow(2)).ToString(), "121");
}

TEST(BigNumberFloat, NonFiniteFloatsAreRejected) {
  EXPECT_THROW(BigNumber::FromFloat(std::numeric_limits<float>::quiet_NaN()), DataError);
  EXPECT_THROW(BigNumber::FromFloat(std::numeric_limits<float>::infinity()), DataError);
}

TEST(BigNumberFloat, ConvertsBack) {
  EXPECT_EQ(Q(3, 2).ToDouble(), 1.5);
  EXPECT_EQ(BigNumber::FromFloat(1.1f).ToFloat(), 1.1f);
  EXPECT_EQ(BigNumber(-7).ToFloat(), -7.f);
  // Values out of range do not throw: too large gives an infinity with the sign kept, too small
  // gives zero. 10^100 fits a double but not a float.
  EXPECT_EQ(TenTo(400).ToDouble(), std::numeric_limits<double>::infinity());
  EXPECT_EQ((-TenTo(400)).ToDouble(), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(TenTo(100).ToFloat(), std::numeric_limits<float>::infinity());
  EXPECT_EQ((BigNumber(1) / TenTo(400)).ToDouble(), 0.0);
  EXPECT_NEAR((TenTo(300) / TenTo(298)).ToDouble(), 100.0, 1e-12);
  // Numerator and denominator far beyond double, the ratio well inside.
  EXPECT_EQ((TenTo(1200) + 1).ToDouble(), std::numeric_limits<double>::infinity());
  // 10^1200 + 1 shares no factor with 10^1100, so the fraction cannot shrink and both parts
  // overflow a double on their own. Dividing by 1e100 turns the check into one of relative error.
  EXPECT_NEAR(((TenTo(1200) + 1) / TenTo(1100)).ToDouble() / 1e100, 1.0, 1e-14);
}

// --- arithmetic ---------------------------------------------------------------------------

TEST(BigNumberArithmetic, IsExact) {
  const BigNumber a = Q(1, 3), b = Q(1, 6);
  EXPECT_EQ(a + b, Q(1, 2));
  EXPECT_EQ(a - b, Q(1, 6));
  EXPECT_EQ(a * b, Q(1, 18));
  EXPECT_EQ(a / b, BigNumber(2));
  EXPECT_EQ(-a, Q(-1, 3));
  EXPECT_EQ(BigNumber(5) + 3, BigNumber(8));
  EXPECT_EQ(BigNumber(5) - Q(1, 2), Q(9, 2));
  EXPECT_EQ(BigNumber(7) / BigNumber(2), Q(7, 2));
  EXPECT_EQ(BigNumber(-6) / BigNumber(4), Q(-3, 2));
  // Whole and fractional operands mix freely.
  EXPECT_EQ(BigNumber(6) * Q(1, 4), Q(3, 2));
  EXPECT_EQ(TenTo(30) * TenTo(30) - TenTo(60), BigNumber(0));

  // The running value goes 10, 21/2, 15/2, 15 and ends at 45, moving between whole and fractional
  // on the way.
  BigNumber c = 10;
  c += Q(1, 2);
  c -= 3;
  c *= 2;
  c /= Q(1, 3);
  EXPECT_EQ(c, BigNumber(45));
  // Temporaries reused in a chain still leave the operands alone.
  const BigNumber x = 2, y = 3;
  EXPECT_EQ((x + y) * y - x / y, Q(43, 3));
  EXPECT_EQ(x, BigNumber(2));
  EXPECT_EQ(y, BigNumber(3));
}

TEST(BigNumberArithmetic, DivisionByZeroThrows) {
  EXPECT_THROW(BigNumber(1) / BigNumber(0), std::domain_error);
  BigNumber v = 5;
  // The zero check has to come before v is touched, since v must still be 5 after the throw.
  EXPECT_THROW(v /= BigNumber(), std::domain_error);
  EXPECT_EQ(v, BigNumber(5));
  EXPECT_THROW(BigNumber(0).Pow(-1), std::domain_error);
}

TEST(BigNumberArithmetic, Power) {
  EXPECT_EQ(BigNumber(7).Pow(0), BigNumber(1));
  EXPECT_EQ(BigNumber(0).Pow(0), BigNumber(1));
  EXPECT_EQ(BigNumber(2).Pow(10), BigNumber(1024));
  EXPECT_EQ(Q(-3, 2).Pow(3), Q(-27, 8));
  EXPECT_EQ(Q(2, 3).Pow(-2), Q(9, 4));
  EXPECT_EQ(BigNumber(10).Pow(100), TenTo(100));
}

TEST(BigNumberArithmetic, FloorAndRound) {
  struct Case {
    BigNumber v;
    BigNumber floor;
    BigNumber round;
  };
  // Round takes halves upwards, towards positive infinity: 5/2 gives 3, but -5/2 gives -2 and -1/2
  // gives 0. This differs from FromFloat, which takes halves to the even digit. Floor goes down
  // for negatives too, so -5/2 gives -3.
  const Case cases[] = {
      {Q(5, 2), 2, 3},      {Q(-5, 2), -3, -2},      {Q(12, 5), 2, 2},     {Q(-13, 5), -3, -3},
      {Q(3, 2), 1, 2},      {Q(-1, 2), -1, 0},       {Q(1, 3), 0, 0},      {Q(2, 3), 0, 1},
      {BigNumber(7), 7, 7}, {BigNumber(-7), -7, -7}, {BigNumber(0), 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.v.Floor(), c.floor) << c.v;
    EXPECT_EQ(c.v.Round(), c.round) << c.v;
  }
  EXPECT_EQ((TenTo(50) + Q(1, 2)).Round(), TenTo(50) + 1);
  EXPECT_EQ(Q(7, 2).Ceil(), BigNumber(4));
  EXPECT_EQ(Q(-7, 2).Ceil(), BigNumber(-3));
}

TEST(BigNumberCompare, OrdersExactly) {
  const BigNumber third = Q(1, 3);
  // This is 3333333/10^7, short of 1/3 by only 1/(3 * 10^7).
  const BigNumber nearThird = BigNumber::FromFloat(0.3333333f);
  EXPECT_TRUE(nearThird < third);
  EXPECT_TRUE(third > nearThird);
  EXPECT_TRUE(third <= third);
  EXPECT_TRUE(third >= third);
  EXPECT_TRUE(third != nearThird);
  EXPECT_TRUE(Q(2, 4) == Q(1, 2));
  EXPECT_TRUE(BigNumber(-1) < Q(-1, 2));
  EXPECT_TRUE(TenTo(100) > TenTo(100) - Q(1, 1000));
  EXPECT_TRUE(BigNumber(3) < Q(7, 2));
  EXPECT_TRUE(Q(7, 2) < BigNumber(4));
}

TEST(BigNumberQueries, SignWholeZero) {
  EXPECT_TRUE(BigNumber().IsZero());
  EXPECT_EQ(BigNumber().Sign(), 0);
  EXPECT_EQ(Q(-1, 2).Sign(), -1);
  EXPECT_EQ(TenTo(20).Sign(), 1);
  EXPECT_TRUE(BigNumber(5).IsWhole());
  EXPECT_TRUE(Q(4, 2).IsWhole());
  EXPECT_FALSE(Q(5, 2).IsWhole());
}

// --- leading digits and length without writing the number ---------------------------------

// Values on and next to every kind of boundary the estimate can meet, short and long.
std::vector<BigNumber> AwkwardValues() {
  std::vector<BigNumber> out;
  for (unsigned long d : {1ul, 4ul, 5ul, 18ul, 19ul, 38ul, 56ul, 57ul, 58ul, 59ul, 60ul, 100ul,
                          301ul, 1000ul, 4000ul}) {
    const BigNumber p = TenTo(d);
    out.push_back(p);
    out.push_back(p - 1);
    out.push_back(p + 1);
    out.push_back(p * 1234);
    // One less changes the leading digits themselves: 9999 followed by zeros turns into 9998
    // followed by nines, and 1001 below turns into 1000. An estimate that is off by a hair would
    // pick the wrong side.
    out.push_back(p * 9999 - 1);
    out.push_back(p * 9999);
    out.push_back(p * 1001 - 1);
    out.push_back(p * 2);
    out.push_back(p / 7);
    out.push_back(-(p * 4321));
  }
  // Powers of two sit nowhere near a decimal boundary; good for the plain path.
  for (unsigned e : {64u, 190u, 193u, 1000u, 9999u}) {
    mpz_class two;
    mpz_ui_pow_ui(two.get_mpz_t(), 2, e);
    out.push_back(BigNumber(two));
    out.push_back(BigNumber(two) - 1);
  }
  return out;
}

TEST(BigNumberDigits, AgreeWithTheWrittenText) {
  for (const BigNumber& v : AwkwardValues()) {
    // DigitCount and LeadingDigits look at the whole part without its sign, so the reference text
    // drops sign and fraction. Head, further down, is held against the full text with sign, point
    // and decimals.
    const std::string digits = v.Abs().Floor().ToString();
    ASSERT_EQ(v.DigitCount(), digits.size()) << digits.substr(0, 20) << "... " << digits.size();
    for (std::size_t count : {1u, 4u, 12u, 13u, 30u}) {
      // substr stops at the end of the text, so a count beyond the number's length must give just
      // the digits there are.
      ASSERT_EQ(v.LeadingDigits(count), digits.substr(0, count)) << digits.size() << " " << count;
    }
    const std::string text = v.ToString();
    for (std::size_t count : {0u, 4u, 7u}) {
      const BigNumber::TextHead head = v.Head(count);
      ASSERT_EQ(head.length, text.size()) << text.substr(0, 20);
      ASSERT_EQ(head.head, text.substr(0, count)) << text.substr(0, 20);
    }
  }
}

TEST(BigNumberDigits, SmallAndFractionalValues) {
  EXPECT_EQ(BigNumber(0).DigitCount(), 1u);
  // The whole part of 1/2 is written "0", which counts as one digit.
  EXPECT_EQ(Q(1, 2).DigitCount(), 1u);
  EXPECT_EQ(Q(-2469, 2).DigitCount(), 4u);
  EXPECT_EQ(BigNumber(0).LeadingDigits(4), "0");
  EXPECT_EQ(BigNumber(987).LeadingDigits(4), "987");
  EXPECT_EQ(BigNumber(987).LeadingDigits(0), "");

  const BigNumber::TextHead half = Q(-1, 2).Head(4);
  EXPECT_EQ(half.head, "-0.5");
  EXPECT_EQ(half.length, 4u);
  const BigNumber::TextHead money = Q(2469, 2).Head(4);
  EXPECT_EQ(money.head, "1234");
  // The length covers all of "1234.5", point included, though only four characters are asked for.
  EXPECT_EQ(money.length, 6u);
}

TEST(BigNumberDigits, MillionDigitPowerOfTen) {
  const BigNumber v = TenTo(1'000'000);
  EXPECT_EQ(v.DigitCount(), 1'000'001u);
  EXPECT_EQ(v.LeadingDigits(4), "1000");
  EXPECT_EQ((v - 1).DigitCount(), 1'000'000u);
  EXPECT_EQ((v - 1).LeadingDigits(4), "9999");
  // 31415 followed by a million zeros: the head is cut to 3141, not rounded, and the length is 5 +
  // 1,000,000.
  const BigNumber::TextHead head = (v * 31415).Head(4);
  EXPECT_EQ(head.head, "3141");
  EXPECT_EQ(head.length, 1'000'005u);
}

// --- the head of an amount that changes by steps ----------------------------------------

// One tracker per head length (each keeps the gap to the boundary of its own length).
struct Trackers {
  static constexpr std::size_t kCounts[] = {4, 7, 13};
  HeadTracker of[3];
  // Passes on the step that was just added to the amount; a negative step stands for a decrease.
  // The trackers see the amount itself only in Head, so the step must match the real change.
  void Added(const BigNumber& step) {
    for (HeadTracker& t : of) t.Added(step);
  }
  // For an amount that was replaced and not stepped, where no difference is at hand to pass on.
  void Changed() {
    for (HeadTracker& t : of) t.Changed();
  }
};

// Asks the untracked Head for the reference and each tracker for its own answer. A failed ASSERT
// leaves only this helper, so the calling test goes on.
void ExpectSameHead(Trackers& trackers, const BigNumber& v) {
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t count = Trackers::kCounts[i];
    const BigNumber::TextHead want = v.Head(count);
    const BigNumber::TextHead got = trackers.of[i].Head(v, count);
    ASSERT_EQ(got.head, want.head) << want.length << " digits, count " << count;
    ASSERT_EQ(got.length, want.length) << want.head << ", count " << count;
  }
}

TEST(HeadTracker, StepsAcrossBoundariesGiveTheUntrackedHead) {
  // Powers of ten and other boundaries of the leading digits, short and long, and a power of
  // two that sits on none.
  mpz_class two;
  mpz_ui_pow_ui(two.get_mpz_t(), 2, 9999);
  for (const BigNumber& boundary :
       {TenTo(40), TenTo(4000), TenTo(4000) * 9999, TenTo(5001) * 1234, BigNumber(two)}) {
    Trackers tracker;
    // Starting at boundary - 3, the third step up lands on the boundary and the seventh ends at
    // boundary + 4; seven steps down lead back. For 10^40 the length goes from 40 to 41 digits and
    // back.
    BigNumber v = boundary - 3;
    ExpectSameHead(tracker, v);
    // Up across the boundary by ones, back down by ones, then steps of every size.
    for (int i = 0; i < 7; ++i) {
      v += 1;
      tracker.Added(BigNumber(1));
      ExpectSameHead(tracker, v);
    }
    for (int i = 0; i < 7; ++i) {
      v -= 1;
      tracker.Added(BigNumber(-1));
      ExpectSameHead(tracker, v);
    }
    // The large steps cancel out and the small ones add up to 2, so from boundary - 3 the amount
    // ends at boundary - 1, as checked below.
    for (const BigNumber& step : {BigNumber(0), BigNumber(3), TenTo(30), boundary, -boundary,
                                  -TenTo(30), BigNumber(-2), BigNumber(1)}) {
      v += step;
      tracker.Added(step);
      ExpectSameHead(tracker, v);
    }
    EXPECT_EQ(v, boundary - 1);
    // And the same in the written text, for the last one.
    const std::string text = v.ToString();
    EXPECT_EQ(tracker.of[0].Head(v, 4).head, text.substr(0, 4));
    EXPECT_EQ(tracker.of[0].Head(v, 4).length, text.size());
  }
}

TEST(HeadTracker, AnyOtherChangeStartsOver) {
  Trackers tracker;
  const BigNumber p = TenTo(3000);
  BigNumber v = p + 1;
  ExpectSameHead(tracker, v);
  // A new amount just below the same boundary, then two on either side of another one.
  for (const BigNumber& next : {p - 1, p * 5 - 1, p * 5 + 2}) {
    v = next;
    tracker.Changed();
    ExpectSameHead(tracker, v);
  }
  // Fractional and negative amounts are not tracked but still come out right, and tracking
  // picks up again on a whole one.
  v += Q(1, 2);
  tracker.Added(Q(1, 2));
  ExpectSameHead(tracker, v);
  v = -(p + 1);
  tracker.Changed();
  ExpectSameHead(tracker, v);
  // A whole positive amount again, 3000 nines; the step of 1 that follows carries through all of
  // them to 10^3000.
  v = p - 1;
  tracker.Changed();
  ExpectSameHead(tracker, v);
  v += 1;
  tracker.Added(BigNumber(1));
  ExpectSameHead(tracker, v);
  v = BigNumber(0);
  tracker.Changed();
  ExpectSameHead(tracker, v);
}

TEST(HeadTracker, MillionDigitAmountCountingUpPastAPowerOfTen) {
  const BigNumber p = TenTo(1'000'000);
  HeadTracker tracker;
  // The first two rounds see p - 2 and p - 1, a million nines or nearly so; the third reaches p
  // itself, where the head becomes 1000 and the length grows by one.
  BigNumber v = p - 2;
  for (int i = 0; i < 4; ++i) {
    const BigNumber::TextHead h = tracker.Head(v, 4);
    EXPECT_EQ(h.head, i < 2 ? "9999" : "1000") << i;
    EXPECT_EQ(h.length, i < 2 ? 1'000'000u : 1'000'001u) << i;
    v += 1;
    tracker.Added(BigNumber(1));
  }
}

}  // namespace
}  // namespace game
