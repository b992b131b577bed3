// BigNumber: the exact rational number behind every amount in the game (money, costs, profits,
// experience). A thin value type over GMP's mpq_class: arithmetic is inlined so it costs what
// the raw GMP call costs, and the decimal text forms used by the saved game, the preferences
// and the tables live here too.
#pragma once

#include <gmpxx.h>

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "game/base/data_error.h"

namespace game {

// A number text that is not in the read form ("1e5", "abc", "").
class BigNumberFormatError : public DataError {
 public:
  explicit BigNumberFormatError(std::string_view text);
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

class BigNumber {
 public:
  // Zero.
  BigNumber() = default;
  // Any integer converts exactly (int32_t is the usual one; int64_t and unsigned work too).
  template <std::integral I>
  requires(!std::same_as<I, bool>)
      BigNumber(I value) {  // NOLINT: implicit so that `money + 5` reads naturally
    if constexpr (sizeof(I) > sizeof(long)) {
      SetWide(static_cast<long long>(value) < 0, Magnitude(value));  // 32-bit long platforms
    } else if constexpr (std::is_signed_v<I>) {
      mpq_set_si(v_.get_mpq_t(), static_cast<long>(value), 1);
    } else {
      mpq_set_ui(v_.get_mpq_t(), static_cast<unsigned long>(value), 1);
    }
  }
  // A float rounded to 7 significant digits, then taken exactly: 1.1f is exactly 11/10.
  // Explicit so that a float never sneaks in by accident. NaN and infinity throw DataError.
  explicit BigNumber(float value);
  static BigNumber FromFloat(float value) { return BigNumber(value); }
  // Exact value of a GMP rational (canonicalised).
  explicit BigNumber(const mpq_class& value) : v_(value) { v_.canonicalize(); }
  explicit BigNumber(mpq_class&& value) : v_(std::move(value)) { v_.canonicalize(); }
  explicit BigNumber(const mpz_class& value) : v_(value) {}

  // Reads the decimal text form: every "," is dropped, at most one ".", an optional leading
  // "-", then digits ("1,234.50" is 1234.5). Anything else throws BigNumberFormatError.
  static BigNumber Parse(std::string_view text);
  // As Parse, but an unreadable text gives nullopt.
  static std::optional<BigNumber> TryParse(std::string_view text);

  // --- arithmetic (exact) ---------------------------------------------------------------
  friend BigNumber operator+(const BigNumber& a, const BigNumber& b) {
    BigNumber r;
    Add(r.v_, a.v_, b.v_);
    return r;
  }
  friend BigNumber operator-(const BigNumber& a, const BigNumber& b) {
    BigNumber r;
    Sub(r.v_, a.v_, b.v_);
    return r;
  }
  friend BigNumber operator*(const BigNumber& a, const BigNumber& b) {
    BigNumber r;
    Mul(r.v_, a.v_, b.v_);
    return r;
  }
  // Throws std::domain_error when b is zero.
  friend BigNumber operator/(const BigNumber& a, const BigNumber& b) {
    BigNumber r;
    Div(r.v_, a.v_, b.v_);
    return r;
  }
  // Temporaries reuse their storage: (a + b) + c allocates once.
  friend BigNumber operator+(BigNumber&& a, const BigNumber& b) { return std::move(a += b); }
  friend BigNumber operator-(BigNumber&& a, const BigNumber& b) { return std::move(a -= b); }
  friend BigNumber operator*(BigNumber&& a, const BigNumber& b) { return std::move(a *= b); }
  friend BigNumber operator/(BigNumber&& a, const BigNumber& b) { return std::move(a /= b); }
  BigNumber operator-() const {
    BigNumber r;
    mpq_neg(r.v_.get_mpq_t(), v_.get_mpq_t());
    return r;
  }
  BigNumber& operator+=(const BigNumber& b) {
    Add(v_, v_, b.v_);
    return *this;
  }
  BigNumber& operator-=(const BigNumber& b) {
    Sub(v_, v_, b.v_);
    return *this;
  }
  BigNumber& operator*=(const BigNumber& b) {
    Mul(v_, v_, b.v_);
    return *this;
  }
  BigNumber& operator/=(const BigNumber& b) {
    Div(v_, v_, b.v_);
    return *this;
  }

  // Integer power; exponent 0 gives 1. A negative exponent gives the reciprocal power
  // (zero to a negative power throws std::domain_error).
  BigNumber Pow(int exponent) const;
  // Greatest whole number not above the value.
  BigNumber Floor() const;
  // Least whole number not below the value.
  BigNumber Ceil() const;
  // Nearest whole number; an exact half rounds up (2.5 -> 3, -2.5 -> -2).
  BigNumber Round() const;
  BigNumber Abs() const;

  // --- comparison (exact) ---------------------------------------------------------------
  friend bool operator==(const BigNumber& a, const BigNumber& b) {
    return mpq_equal(a.v_.get_mpq_t(), b.v_.get_mpq_t()) != 0;
  }
  friend std::strong_ordering operator<=>(const BigNumber& a, const BigNumber& b) {
    int c = Compare(a.v_, b.v_);
    return c < 0 ? std::strong_ordering::less
                 : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
  }

  // --- queries ----------------------------------------------------------------------------
  bool IsZero() const { return mpq_sgn(v_.get_mpq_t()) == 0; }
  int Sign() const { return mpq_sgn(v_.get_mpq_t()); }
  bool IsWhole() const { return Whole(v_); }

  // Number of decimal digits of the whole part's magnitude (0 and 0.5 have 1 digit).
  // Exact, without writing the number out as text.
  std::size_t DigitCount() const;
  // The same from the numerator's length in bits, without any arithmetic: exact or one too
  // many.
  std::size_t ApproxDigitCount() const { return mpz_sizeinbase(v_.get_num_mpz_t(), 10); }
  // The first `count` decimal digits of the whole part's magnitude (fewer when it is shorter),
  // again without writing the whole number out. LeadingDigits(4) of 123456 is "1234".
  std::string LeadingDigits(std::size_t count) const;
  // The first `count` characters of ToString() and the length of the whole text, computed
  // without building that text for whole values. This is what the short display needs.
  struct TextHead {
    std::string head;
    std::size_t length = 0;
  };
  TextHead Head(std::size_t count) const;

  // --- conversion -------------------------------------------------------------------------
  // The written decimal form: whole values as plain digits ("-42"); otherwise the whole part,
  // ".", and at most 100 fraction digits, cut not rounded, trailing zeros dropped ("1.5").
  std::string ToString() const;
  // Nearest double / float (beyond the range: +-infinity).
  double ToDouble() const;
  float ToFloat() const { return static_cast<float>(ToDouble()); }

  // The underlying GMP value (always canonical).
  const mpq_class& Raw() const { return v_; }

  friend std::ostream& operator<<(std::ostream& os, const BigNumber& v);

  // Fraction digits written at most by ToString().
  static constexpr int MAX_FRACTION_DIGITS = 100;

 private:
  // Denominator 1 (a canonical denominator is positive, so one limb equal to 1).
  static bool Whole(const mpq_class& x) {
    mpz_srcptr den = mpq_denref(x.get_mpq_t());
    return mpz_size(den) == 1 && mpz_getlimbn(den, 0) == 1;
  }
  // Whole operands (the usual case for money) skip the denominator work of mpq.
  static void Add(mpq_class& r, const mpq_class& a, const mpq_class& b) {
    if (Whole(a) && Whole(b)) {
      mpz_add(mpq_numref(r.get_mpq_t()), mpq_numref(a.get_mpq_t()), mpq_numref(b.get_mpq_t()));
      mpz_set_ui(mpq_denref(r.get_mpq_t()), 1);
    } else {
      mpq_add(r.get_mpq_t(), a.get_mpq_t(), b.get_mpq_t());
    }
  }
  static void Sub(mpq_class& r, const mpq_class& a, const mpq_class& b) {
    if (Whole(a) && Whole(b)) {
      mpz_sub(mpq_numref(r.get_mpq_t()), mpq_numref(a.get_mpq_t()), mpq_numref(b.get_mpq_t()));
      mpz_set_ui(mpq_denref(r.get_mpq_t()), 1);
    } else {
      mpq_sub(r.get_mpq_t(), a.get_mpq_t(), b.get_mpq_t());
    }
  }
  static void Mul(mpq_class& r, const mpq_class& a, const mpq_class& b) {
    if (Whole(a) && Whole(b)) {
      mpz_mul(mpq_numref(r.get_mpq_t()), mpq_numref(a.get_mpq_t()), mpq_numref(b.get_mpq_t()));
      mpz_set_ui(mpq_denref(r.get_mpq_t()), 1);
    } else {
      mpq_mul(r.get_mpq_t(), a.get_mpq_t(), b.get_mpq_t());
    }
  }
  static void Div(mpq_class& r, const mpq_class& a, const mpq_class& b);
  template <class I>
  static unsigned long long Magnitude(I value) {
    if constexpr (std::is_signed_v<I>) {
      return value < 0 ? 0ull - static_cast<unsigned long long>(value)
                       : static_cast<unsigned long long>(value);
    } else {
      return static_cast<unsigned long long>(value);
    }
  }
  void SetWide(bool negative, unsigned long long magnitude);
  static int Compare(const mpq_class& a, const mpq_class& b) {
    if (Whole(a) && Whole(b)) {
      return mpz_cmp(mpq_numref(a.get_mpq_t()), mpq_numref(b.get_mpq_t()));
    }
    return mpq_cmp(a.get_mpq_t(), b.get_mpq_t());
  }

  mpq_class v_;
};

// The Head() of one amount that its owner changes by known steps (the shown money counting up).
// Where an amount sits on or next to a boundary of its leading digits (99.99K against 100.0K,
// or 10^(10^6) against one less), Head() needs an exact comparison with that boundary, a scan of
// every digit. The tracker keeps the amount minus that boundary and moves it with every step,
// so that after the first scan a step costs what the step's digits cost. The owner must tell
// it of every change of the amount: Added for a step, Changed for anything else.
class HeadTracker {
 public:
  // The amount grew by `step` (a whole number; any other step counts as Changed).
  void Added(const BigNumber& step);
  // The amount changed in any other way.
  void Changed() { gap_.known = false; }
  // The same as value.Head(count), for `value` the amount tracked.
  BigNumber::TextHead Head(const BigNumber& value, std::size_t count);

  // The amount minus the last boundary it was compared with exactly.
  struct Gap {
    bool known = false;
    std::size_t digits = 0;  // the boundary: head followed by digits - k zeros
    std::uint64_t head = 0;
    unsigned k = 0;
    mpz_class value;
  };

 private:
  Gap gap_;
};

}  // namespace game
