/*
 * Implements an exact number on top of a GMP fraction, v_. Text and floats become a whole number
 * over a power of ten, which is then reduced; powers and rounding write the numerator and
 * denominator directly; the text methods divide back into decimal digits. GMP's fraction functions
 * expect lowest terms and a positive denominator, so code that sets the two halves itself must
 * leave them in that form. Unusable input and division by zero are reported by exceptions, except
 * in TryParse, which returns an empty optional.
 */
#include "game/economy/big_number.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <stdexcept>

namespace game {

BigNumberFormatError::BigNumberFormatError(std::string_view text)
    : DataError("Not a number: \"" + std::string(text) + "\""), text_(text) {}

namespace {

// 10^n as a whole number.
mpz_class PowerOfTen(unsigned long n) {
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, n);
  return p;
}

}  // namespace

// Goes through decimal text, so that 1.1f becomes exactly 11/10 and not the slightly different
// binary value the float holds.
BigNumber::BigNumber(float value) {
  if (!std::isfinite(value)) {
    throw DataError("BigNumber: cannot take a non-finite float");
  }
  // v_ already starts at zero; negative zero compares equal and takes this way out too.
  if (value == 0.0f) return;
  // Seven significant digits, the precision a float carries: "-1.100000e+00".
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(value));
  std::string_view text(buf);
  std::size_t e = text.find('e');
  std::string digits;
  bool negative = false;
  for (std::size_t i = 0; i < e; ++i) {
    char c = text[i];
    if (c == '-') negative = true;
    if (c >= '0' && c <= '9') digits.push_back(c);
  }
  // The point was dropped from the digits, so the exponent falls by six. For 1.1f the digits are
  // 1100000 and the exponent 0 - 6 = -6, giving 1100000 / 10^6.
  long exponent = std::strtol(buf + e + 1, nullptr, 10) - 6;  // digits is d.dddddd x 10^6
  mpz_class num(digits, 10);
  if (negative) num = -num;
  if (exponent >= 0) {
    num *= PowerOfTen(static_cast<unsigned long>(exponent));
    v_ = mpq_class(num);
  } else {
    mpz_class den = PowerOfTen(static_cast<unsigned long>(-exponent));
    v_ = mpq_class(num, den);
    // Reduces 1100000/1000000 to 11/10; GMP's equality test relies on lowest terms.
    v_.canonicalize();
  }
}

namespace {

// The read rules; false when the text is not a number.
bool ParseInto(std::string_view text, mpq_class& out) {
  // Digits from both sides of the point go into one string, and fraction counts those after it.
  // "-1,234.50" gives 123450 with fraction 2, so -123450/100, reduced to -2469/2.
  std::string digits;
  digits.reserve(text.size());
  bool negative = false;
  bool point = false;
  std::size_t fraction = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Commas are skipped wherever they stand, not only between groups of three.
    if (c == ',') continue;
    if (c == '-' && !negative && digits.empty() && !point) {
      negative = true;
    } else if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      digits.push_back(c);
      if (point) ++fraction;
    } else {
      return false;
    }
  }
  // Turns away the empty text and texts such as "-", "." or "," that hold no digit.
  if (digits.empty()) return false;
  mpz_ptr num = mpq_numref(out.get_mpq_t());
  if (mpz_set_str(num, digits.c_str(), 10) != 0) return false;
  if (negative) mpz_neg(num, num);
  if (fraction == 0) {
    mpz_set_ui(mpq_denref(out.get_mpq_t()), 1);
  } else {
    mpz_ui_pow_ui(mpq_denref(out.get_mpq_t()), 10, fraction);
    out.canonicalize();
  }
  return true;
}

}  // namespace

BigNumber BigNumber::Parse(std::string_view text) {
  BigNumber r;
  if (!ParseInto(text, r.v_)) throw BigNumberFormatError(text);
  return r;
}

std::optional<BigNumber> BigNumber::TryParse(std::string_view text) {
  BigNumber r;
  if (!ParseInto(text, r.v_)) return std::nullopt;
  return r;
}

// r may be the same object as a or b, as GMP allows results to overlap operands. Zero is tested
// first because GMP answers it with a hardware-style fault, not a C++ exception.
void BigNumber::Div(mpq_class& r, const mpq_class& a, const mpq_class& b) {
  if (mpq_sgn(b.get_mpq_t()) == 0) throw std::domain_error("BigNumber: division by zero");
  mpq_div(r.get_mpq_t(), a.get_mpq_t(), b.get_mpq_t());
}

// Raises numerator and denominator separately; a reduced fraction stays reduced, so no further
// reduction is needed. (2/3)^-2 is computed as 4/9 and then inverted to 9/4. An exponent of 0
// gives 1, even for zero.
BigNumber BigNumber::Pow(int exponent) const {
  BigNumber r;
  unsigned long n = exponent < 0 ? static_cast<unsigned long>(-static_cast<long>(exponent))
                                 : static_cast<unsigned long>(exponent);
  if (exponent < 0 && IsZero()) throw std::domain_error("BigNumber: zero to a negative power");
  mpz_pow_ui(mpq_numref(r.v_.get_mpq_t()), mpq_numref(v_.get_mpq_t()), n);
  mpz_pow_ui(mpq_denref(r.v_.get_mpq_t()), mpq_denref(v_.get_mpq_t()), n);
  if (exponent < 0) mpq_inv(r.v_.get_mpq_t(), r.v_.get_mpq_t());
  return r;
}

// Rounds toward minus infinity, so -7/2 gives -4. The new number's denominator is already 1, so
// writing the numerator is enough.
BigNumber BigNumber::Floor() const {
  if (IsWhole()) return *this;
  BigNumber r;
  mpz_fdiv_q(mpq_numref(r.v_.get_mpq_t()), mpq_numref(v_.get_mpq_t()), mpq_denref(v_.get_mpq_t()));
  return r;
}

// Rounds toward plus infinity: -7/2 gives -3.
BigNumber BigNumber::Ceil() const {
  if (IsWhole()) return *this;
  BigNumber r;
  mpz_cdiv_q(mpq_numref(r.v_.get_mpq_t()), mpq_numref(v_.get_mpq_t()), mpq_denref(v_.get_mpq_t()));
  return r;
}

// Halves go up, toward plus infinity: 5/2 gives floor(12/4) = 3, and -5/2 gives floor(-8/4) = -2.
BigNumber BigNumber::Round() const {
  if (IsWhole()) return *this;
  // floor(x + 1/2) = floor((2n + d) / 2d)
  BigNumber r;
  mpz_class twice = mpz_class(mpq_numref(v_.get_mpq_t())) * 2 + mpz_class(mpq_denref(v_.get_mpq_t()));
  mpz_class den = mpz_class(mpq_denref(v_.get_mpq_t())) * 2;
  mpz_fdiv_q(mpq_numref(r.v_.get_mpq_t()), twice.get_mpz_t(), den.get_mpz_t());
  return r;
}

BigNumber BigNumber::Abs() const {
  BigNumber r;
  mpq_abs(r.v_.get_mpq_t(), v_.get_mpq_t());
  return r;
}

std::size_t BigNumber::DigitCount() const {
  mpz_class whole;
  mpz_tdiv_q(whole.get_mpz_t(), mpq_numref(v_.get_mpq_t()), mpq_denref(v_.get_mpq_t()));
  mpz_abs(whole.get_mpz_t(), whole.get_mpz_t());
  return whole.get_str(10).size();
}

std::string BigNumber::LeadingDigits(std::size_t count) const {
  mpz_class whole;
  mpz_tdiv_q(whole.get_mpz_t(), mpq_numref(v_.get_mpq_t()), mpq_denref(v_.get_mpq_t()));
  mpz_abs(whole.get_mpz_t(), whole.get_mpz_t());
  std::string s = whole.get_str(10);
  if (s.size() > count) s.resize(count);
  return s;
}

BigNumber::TextHead BigNumber::Head(std::size_t count) const {
  std::string s = ToString();
  TextHead h;
  h.length = s.size();
  h.head = s.substr(0, count);
  return h;
}

std::string BigNumber::ToString() const {
  if (IsWhole()) return mpz_class(mpq_numref(v_.get_mpq_t())).get_str(10);
  mpz_class num(mpq_numref(v_.get_mpq_t()));
  mpz_class den(mpq_denref(v_.get_mpq_t()));
  bool negative = num < 0;
  // The sign is taken off here and put back as text, because the whole part of -1/2 is 0 and could
  // not carry it.
  if (negative) num = -num;
  mpz_class whole, rest;
  mpz_tdiv_qr(whole.get_mpz_t(), rest.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
  mpz_class scaled = rest * PowerOfTen(MAX_FRACTION_DIGITS);
  mpz_class fraction;
  // Decimals beyond MAX_FRACTION_DIGITS are cut off, not rounded. Since rest is smaller than den,
  // the result has at most that many digits and the padding length below cannot go negative.
  mpz_tdiv_q(fraction.get_mpz_t(), scaled.get_mpz_t(), den.get_mpz_t());
  std::string digits = fraction.get_str(10);
  // get_str drops leading zeros, so they are restored here; otherwise 1/16 would read 0.625 and
  // not 0.0625.
  std::string frac(static_cast<std::size_t>(MAX_FRACTION_DIGITS) - digits.size(), '0');
  frac += digits;
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  std::string out = negative ? "-" : "";
  out += whole.get_str(10);
  if (!frac.empty()) {
    out += '.';
    out += frac;
  }
  return out;
}

double BigNumber::ToDouble() const { return v_.get_d(); }

std::ostream& operator<<(std::ostream& os, const BigNumber& v) { return os << v.ToString(); }

}  // namespace game
