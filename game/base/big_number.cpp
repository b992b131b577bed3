#include "game/base/big_number.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <vector>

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

// A positive finite float rounded to seven significant digits exactly as "%.6e" rounds it (to
// nearest, ties to even): the value is q x 10^exp10. The float is m x 2^e exactly, and its
// whole decimal expansion, m x 2^e or m x 5^-e x 10^e, fits in 128 bits for every float from
// 2^-21 (about 5e-7) up to the largest; false for the tiny ones where it does not (the caller
// formats those).
bool SevenDigits(float value, std::uint64_t& q, int& exp10) {
  __extension__ typedef unsigned __int128 U128;
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  const int biased = static_cast<int>((bits >> 23) & 0xffu);
  std::uint32_t m = bits & 0x7fffffu;
  int e = -149;
  if (biased != 0) {
    m |= 0x800000u;
    e = biased - 150;
  }
  if (m == 0) return false;
  while ((m & 1u) == 0) {
    m >>= 1;
    ++e;
  }
  U128 n = m;
  int scale = 0;
  if (e >= 0) {
    n <<= e;  // below 2^128: the largest float is (2^24 - 1) x 2^104
  } else {
    const int k = -e;
    if (k > 55) return false;  // 5^55 is the last power of five below 2^128
    U128 p5 = 1;
    for (int i = 0; i < k; ++i) p5 *= 5;
    if (n > ~U128(0) / p5) return false;
    n *= p5;
    scale = -k;
  }
  // Digits of n, and the power of ten that cuts it to seven.
  int digits = 1;
  U128 p10 = 1;  // 10^(digits - 1)
  while (digits < 39 && n >= p10 * 10) {
    p10 *= 10;
    ++digits;
  }
  if (digits <= 7) {
    q = static_cast<std::uint64_t>(n);
    exp10 = scale;
    return true;
  }
  U128 cut = 1;
  for (int i = 0; i < digits - 7; ++i) cut *= 10;
  std::uint64_t head = static_cast<std::uint64_t>(n / cut);
  const U128 rest = n % cut;
  const U128 above = cut - rest;
  if (rest > above || (rest == above && (head & 1u) != 0)) ++head;
  q = head;
  exp10 = scale + digits - 7;
  return true;
}

// The same from the printf text, for the floats SevenDigits leaves out.
void SevenDigitsByText(float value, mpz_class& num, long& exponent) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(value));
  std::string_view text(buf);
  std::size_t e = text.find('e');
  std::string digits;
  for (std::size_t i = 0; i < e; ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') digits.push_back(c);
  }
  exponent = std::strtol(buf + e + 1, nullptr, 10) - 6;  // digits is d.dddddd x 10^6
  num = mpz_class(digits, 10);
}

}  // namespace

BigNumber::BigNumber(float value) {
  if (!std::isfinite(value)) {
    throw DataError("BigNumber: cannot take a non-finite float");
  }
  if (value == 0.0f) return;
  // Seven significant digits, the precision a float carries: 1.1f is 11/10.
  const bool negative = std::signbit(value);
  std::uint64_t q = 0;
  int exp10 = 0;
  if (SevenDigits(std::fabs(value), q, exp10)) {
    while (q % 10 == 0) {
      q /= 10;
      ++exp10;
    }
    mpz_ptr num = mpq_numref(v_.get_mpq_t());
    mpz_ptr den = mpq_denref(v_.get_mpq_t());
    if (exp10 >= 0) {
      mpz_ui_pow_ui(num, 10, static_cast<unsigned long>(exp10));
      mpz_mul_ui(num, num, static_cast<unsigned long>(q));
    } else {
      // q / (2^k 5^k) in lowest terms: q has no factor 10, so only its twos or its fives
      // cancel.
      const unsigned long k = static_cast<unsigned long>(-exp10);
      unsigned long twos = k, fives = k;
      while (twos > 0 && (q & 1u) == 0) {
        q >>= 1;
        --twos;
      }
      while (fives > 0 && q % 5 == 0) {
        q /= 5;
        --fives;
      }
      mpz_set_ui(num, static_cast<unsigned long>(q));
      mpz_ui_pow_ui(den, 5, fives);
      mpz_mul_2exp(den, den, twos);
    }
    if (negative) mpz_neg(num, num);
    return;
  }
  mpz_class num;
  long exponent = 0;
  SevenDigitsByText(value, num, exponent);
  if (negative) num = -num;
  if (exponent >= 0) {
    num *= PowerOfTen(static_cast<unsigned long>(exponent));
    v_ = mpq_class(num);
  } else {
    mpz_class den = PowerOfTen(static_cast<unsigned long>(-exponent));
    v_ = mpq_class(num, den);
    v_.canonicalize();
  }
}

namespace {

// The read rules; false when the text is not a number. One pass turns the text into digit
// values (commas dropped, leading zeros skipped), then GMP reads the digit values directly.
bool ParseInto(std::string_view text, mpq_class& out) {
  thread_local std::vector<unsigned char> buffer;
  if (buffer.size() < text.size()) buffer.resize(text.size());
  unsigned char* const begin = buffer.data();
  unsigned char* w = begin;
  unsigned char* pointAt = nullptr;  // where the fraction digits start
  bool negative = false;
  for (const char c : text) {
    const unsigned d = static_cast<unsigned char>(c) - static_cast<unsigned>('0');
    if (d <= 9) {
      *w++ = static_cast<unsigned char>(d);
    } else if (c == ',') {
      // dropped wherever it stands
    } else if (c == '.' && pointAt == nullptr) {
      pointAt = w;
    } else if (c == '-' && !negative && w == begin && pointAt == nullptr) {
      negative = true;
    } else {
      return false;
    }
  }
  if (w == begin) return false;
  const std::size_t fraction = pointAt ? static_cast<std::size_t>(w - pointAt) : 0;
  const unsigned char* first = begin;
  while (first < w && *first == 0) ++first;
  const auto count = static_cast<std::size_t>(w - first);
  mpz_ptr num = mpq_numref(out.get_mpq_t());
  if (count == 0) {
    mpz_set_ui(num, 0);
  } else {
    // Room for the largest number of that many digits, plus the limb mpn_set_str asks for.
    const auto limbs = static_cast<mp_size_t>((count * 3322 / 1000 + 1) / GMP_NUMB_BITS + 3);
    mp_limb_t* rp = mpz_limbs_write(num, limbs);
    const mp_size_t used = mpn_set_str(rp, first, count, 10);
    mpz_limbs_finish(num, negative ? -used : used);
  }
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

void BigNumber::SetWide(bool negative, unsigned long long magnitude) {
  mpz_ptr num = mpq_numref(v_.get_mpq_t());
  mpz_import(num, 1, 1, sizeof magnitude, 0, 0, &magnitude);
  if (negative) mpz_neg(num, num);
}

void BigNumber::Div(mpq_class& r, const mpq_class& a, const mpq_class& b) {
  if (mpq_sgn(b.get_mpq_t()) == 0) throw std::domain_error("BigNumber: division by zero");
  mpq_div(r.get_mpq_t(), a.get_mpq_t(), b.get_mpq_t());
}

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

BigNumber BigNumber::Floor() const {
  if (IsWhole()) return *this;
  BigNumber r;
  mpz_fdiv_q(mpq_numref(r.v_.get_mpq_t()), mpq_numref(v_.get_mpq_t()), mpq_denref(v_.get_mpq_t()));
  return r;
}

BigNumber BigNumber::Ceil() const {
  if (IsWhole()) return *this;
  BigNumber r;
  mpz_cdiv_q(mpq_numref(r.v_.get_mpq_t()), mpq_numref(v_.get_mpq_t()), mpq_denref(v_.get_mpq_t()));
  return r;
}

BigNumber BigNumber::Round() const {
  if (IsWhole()) return *this;
  // floor(x + 1/2) = floor((2n + d) / 2d)
  BigNumber r;
  mpz_class twice =
      mpz_class(mpq_numref(v_.get_mpq_t())) * 2 + mpz_class(mpq_denref(v_.get_mpq_t()));
  mpz_class den = mpz_class(mpq_denref(v_.get_mpq_t())) * 2;
  mpz_fdiv_q(mpq_numref(r.v_.get_mpq_t()), twice.get_mpz_t(), den.get_mpz_t());
  return r;
}

BigNumber BigNumber::Abs() const {
  BigNumber r;
  mpq_abs(r.v_.get_mpq_t(), v_.get_mpq_t());
  return r;
}

namespace {

// The magnitude of the whole part of x (truncated toward zero).
void WholeMagnitude(mpz_ptr out, const mpq_class& x) {
  mpz_tdiv_q(out, mpq_numref(x.get_mpq_t()), mpq_denref(x.get_mpq_t()));
  mpz_abs(out, out);
}

// The fraction digits of x as written: at most MAX_FRACTION_DIGITS, cut, trailing zeros
// dropped ("" for a whole value).
std::string FractionDigits(const mpq_class& x) {
  if (mpz_cmp_ui(mpq_denref(x.get_mpq_t()), 1) == 0) return "";
  mpz_class rest;
  mpz_tdiv_r(rest.get_mpz_t(), mpq_numref(x.get_mpq_t()), mpq_denref(x.get_mpq_t()));
  mpz_abs(rest.get_mpz_t(), rest.get_mpz_t());
  static const mpz_class kScale = PowerOfTen(BigNumber::MAX_FRACTION_DIGITS);
  rest *= kScale;
  mpz_tdiv_q(rest.get_mpz_t(), rest.get_mpz_t(), mpq_denref(x.get_mpq_t()));
  std::string digits = rest.get_str(10);
  std::string frac(static_cast<std::size_t>(BigNumber::MAX_FRACTION_DIGITS) - digits.size(), '0');
  frac += digits;
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  return frac;
}

// --- leading digits without writing the number out ---------------------------------------
//
// For a positive whole N the display needs its digit count d and its first k digits,
// floor(N / 10^(d-k)). Writing N in decimal costs far more than the arithmetic on it, so:
//
// 1. Keep the top 64 bits T of N: N lies in [T 2^s, (T+1) 2^s), so log10 N is known to within
//    a rounding error far below the gap between two k-digit heads. Both ends of a small
//    interval around the estimate give d and the head; when they agree, that is the answer.
// 2. They disagree only when N sits on (or within a hair of) a boundary c * 10^e, such as an
//    exact power of ten. Then one exact comparison decides: N >= c 10^e exactly when
//    floor(N / 2^e) >= c 5^e. The power of five is cached, since the display of a growing
//    amount asks for the same length many times in a row.

constexpr long double kLog10Of2 = 0.301029995663981195213738894724493026768189881462108541310L;

struct Leading {
  std::size_t digits = 0;  // d
  std::uint64_t head = 0;  // the first k digits (all of them when d <= k)
};

// Small numbers are simply written out.
constexpr std::size_t kDirectBits = 128;
// Heads longer than this are cut from an exact division.
constexpr unsigned kMaxEstimatedHead = 12;

std::uint64_t PowerOfTenU64(unsigned n) {
  std::uint64_t p = 1;
  for (unsigned i = 0; i < n; ++i) p *= 10;
  return p;
}

Leading DirectLeading(mpz_srcptr n, unsigned k) {
  std::string s = mpz_class(n).get_str(10);
  Leading r;
  r.digits = s.size();
  if (s.size() > k) s.resize(k);
  r.head = std::stoull(s);
  return r;
}

// d and head from an estimate of log10 N.
Leading FromLog(long double log10n, unsigned k) {
  long double ip = std::floor(log10n);
  long double frac = log10n - ip;
  const std::uint64_t lo = PowerOfTenU64(k - 1);
  const std::uint64_t hi = PowerOfTenU64(k);
  // Double precision is plenty here (its error is inside the slack) and far cheaper than powl.
  const double v = std::pow(10.0, static_cast<double>(frac) + static_cast<double>(k - 1));
  std::uint64_t head = static_cast<std::uint64_t>(std::floor(v));
  if (head >= hi) {
    head = lo;
    ip += 1;
  } else if (head < lo) {
    head = hi - 1;
    ip -= 1;
  }
  Leading r;
  r.digits = static_cast<std::size_t>(ip) + 1;
  r.head = head;
  return r;
}

// 5^e, remembering the last two asked for.
const mpz_class& PowerOfFive(unsigned long e) {
  struct Entry {
    unsigned long e = 0;
    bool set = false;
    mpz_class p;
  };
  thread_local Entry cache[2];
  thread_local int next = 0;
  for (Entry& c : cache) {
    if (c.set && c.e == e) return c.p;
  }
  Entry& c = cache[next];
  next = 1 - next;
  mpz_ui_pow_ui(c.p.get_mpz_t(), 5, e);
  c.e = e;
  c.set = true;
  return c.p;
}

// head * 10^(digits - k), the boundary `at` stands for. The last one is kept for the next call:
// an amount that sits just above a power of ten (and grows by little) asks about the same one
// every time.
const mpz_class& Bound(const Leading& at, unsigned k) {
  const unsigned long e = static_cast<unsigned long>(at.digits - k);
  struct Entry {
    unsigned long e = 0;
    std::uint64_t head = 0;
    bool set = false;
    mpz_class value;  // head * 10^e
  };
  thread_local Entry last;
  if (!last.set || last.e != e || last.head != at.head) {
    mpz_mul_ui(last.value.get_mpz_t(), PowerOfFive(e).get_mpz_t(),
               static_cast<unsigned long>(at.head));
    mpz_mul_2exp(last.value.get_mpz_t(), last.value.get_mpz_t(), e);
    last.e = e;
    last.head = at.head;
    last.set = true;
  }
  return last.value;
}

// Exactly: N >= head * 10^(digits - k)? One comparison with the kept bound is far cheaper than a
// shift and a product as long as the amount, but it still reads every limb when N is within a
// hair of the bound; with a tracker's gap (N minus that bound, kept up to date by its owner)
// only the first call for a bound does.
bool AtLeast(mpz_srcptr n, const Leading& at, unsigned k, HeadTracker::Gap* gap) {
  if (!gap) return mpz_cmp(n, Bound(at, k).get_mpz_t()) >= 0;
  if (!gap->known || gap->digits != at.digits || gap->head != at.head || gap->k != k) {
    mpz_sub(gap->value.get_mpz_t(), n, Bound(at, k).get_mpz_t());
    gap->known = true;
    gap->digits = at.digits;
    gap->head = at.head;
    gap->k = k;
  }
  return mpz_sgn(gap->value.get_mpz_t()) >= 0;
}

// The head before `at` in reading order (one less, or 99..9 with one digit fewer).
Leading Previous(const Leading& at, unsigned k) {
  Leading r = at;
  if (at.head == PowerOfTenU64(k - 1)) {
    r.digits -= 1;
    r.head = PowerOfTenU64(k) - 1;
  } else {
    r.head -= 1;
  }
  return r;
}

// d and the first k (1..kMaxEstimatedHead) digits of a positive whole n. With a tracker's gap,
// the exact comparison on a boundary uses (and keeps) the gap.
Leading LeadingOf(mpz_srcptr n, unsigned k, HeadTracker::Gap* gap) {
  const std::size_t bits = mpz_sizeinbase(n, 2);
  if (bits <= kDirectBits) return DirectLeading(n, k);
  const std::size_t s = bits - 64;
  mpz_class top;
  mpz_tdiv_q_2exp(top.get_mpz_t(), n, s);
  const auto t = static_cast<long double>(mpz_get_ui(top.get_mpz_t()));
  const long double estimate = std::log10(t) + static_cast<long double>(s) * kLog10Of2;
  // Generous bound on the rounding error of the estimate (and on dropping the low bits).
  // Bound on the rounding error of the estimate (and on dropping the low bits), plus that of
  // the double-precision power in FromLog, with a wide margin.
  const long double eps = std::numeric_limits<long double>::epsilon();
  const long double slack = 64 * eps * (std::fabs(estimate) + 64) +
                            64 * static_cast<long double>(std::numeric_limits<double>::epsilon());
  const Leading low = FromLog(estimate - slack, k);
  const Leading high = FromLog(estimate + slack, k);
  if (low.digits == high.digits && low.head == high.head) return low;
  // On a boundary: one exact comparison, if the two ends are neighbours.
  const Leading before = Previous(high, k);
  if (before.digits == low.digits && before.head == low.head) {
    return AtLeast(n, high, k, gap) ? high : low;
  }
  return DirectLeading(n, k);
}

// |trunc(x)| without copying: a read-only view of the numerator of a whole value.
class WholeAbs {
 public:
  explicit WholeAbs(const mpq_class& x) {
    mpz_srcptr num = mpq_numref(x.get_mpq_t());
    if (mpz_cmp_ui(mpq_denref(x.get_mpq_t()), 1) == 0) {
      mpz_roinit_n(alias_, mpz_limbs_read(num), static_cast<mp_size_t>(mpz_size(num)));
      ptr_ = alias_;
    } else {
      WholeMagnitude(storage_.get_mpz_t(), x);
      ptr_ = storage_.get_mpz_t();
    }
  }
  WholeAbs(const WholeAbs&) = delete;
  WholeAbs& operator=(const WholeAbs&) = delete;
  mpz_srcptr get() const { return ptr_; }

 private:
  mpz_t alias_;
  mpz_class storage_;
  mpz_srcptr ptr_;
};

// The first `count` digits of a non-negative whole n, and its digit count.
std::string LeadingText(mpz_srcptr n, std::size_t count, std::size_t* digits,
                        HeadTracker::Gap* gap = nullptr) {
  if (mpz_sgn(n) == 0) {
    if (digits) *digits = 1;
    return count == 0 ? "" : "0";
  }
  if (mpz_sizeinbase(n, 2) <= kDirectBits) {
    std::string s = mpz_class(n).get_str(10);
    if (digits) *digits = s.size();
    if (s.size() > count) s.resize(count);
    return s;
  }
  const unsigned k = static_cast<unsigned>(std::clamp<std::size_t>(count, 1, kMaxEstimatedHead));
  const Leading lead = LeadingOf(n, k, gap);
  if (digits) *digits = lead.digits;
  if (count == 0) return "";
  if (count <= kMaxEstimatedHead || lead.digits <= k) return std::to_string(lead.head);
  // A long head: cut it exactly.
  mpz_class cut(n);
  if (lead.digits > count) {
    mpz_tdiv_q(cut.get_mpz_t(), cut.get_mpz_t(),
               PowerOfTen(static_cast<unsigned long>(lead.digits - count)).get_mpz_t());
  }
  return cut.get_str(10);
}

}  // namespace

std::size_t BigNumber::DigitCount() const {
  WholeAbs whole(v_);
  std::size_t digits = 0;
  LeadingText(whole.get(), 0, &digits);
  return digits;
}

std::string BigNumber::LeadingDigits(std::size_t count) const {
  WholeAbs whole(v_);
  return LeadingText(whole.get(), count, nullptr);
}

BigNumber::TextHead BigNumber::Head(std::size_t count) const {
  WholeAbs whole(v_);
  const std::string frac = FractionDigits(v_);
  // As ToString(): a negative value whose written digits are all zero has no sign.
  const bool writeSign = Sign() < 0 && !(mpz_sgn(whole.get()) == 0 && frac.empty());
  std::string head = writeSign && count > 0 ? "-" : "";
  std::size_t wholeDigits = 0;
  const std::size_t wanted = count > head.size() ? count - head.size() : 0;
  head += LeadingText(whole.get(), wanted, &wholeDigits);
  if (head.size() < count && !frac.empty()) {
    head += '.';
    head += frac.substr(0, count - head.size());
  }
  TextHead h;
  h.length = (writeSign ? 1 : 0) + wholeDigits + (frac.empty() ? 0 : 1 + frac.size());
  h.head = std::move(head);
  return h;
}

void HeadTracker::Added(const BigNumber& step) {
  if (!gap_.known) return;
  if (step.IsWhole()) {
    mpz_add(gap_.value.get_mpz_t(), gap_.value.get_mpz_t(), mpq_numref(step.Raw().get_mpq_t()));
  } else {
    gap_.known = false;
  }
}

BigNumber::TextHead HeadTracker::Head(const BigNumber& value, std::size_t count) {
  // Only whole amounts of at least zero (the money) are tracked; their text is their digits.
  if (!value.IsWhole() || value.Sign() < 0) {
    gap_.known = false;
    return value.Head(count);
  }
  BigNumber::TextHead h;
  h.head = LeadingText(mpq_numref(value.Raw().get_mpq_t()), count, &h.length, &gap_);
  return h;
}

std::string BigNumber::ToString() const {
  if (IsWhole()) return mpz_class(mpq_numref(v_.get_mpq_t())).get_str(10);
  mpz_class whole;
  WholeMagnitude(whole.get_mpz_t(), v_);
  const std::string frac = FractionDigits(v_);
  const bool writeSign = Sign() < 0 && !(mpz_sgn(whole.get_mpz_t()) == 0 && frac.empty());
  std::string out = writeSign ? "-" : "";
  out += whole.get_str(10);
  if (!frac.empty()) {
    out += '.';
    out += frac;
  }
  return out;
}

double BigNumber::ToDouble() const {
  mpz_srcptr num = mpq_numref(v_.get_mpq_t());
  mpz_srcptr den = mpq_denref(v_.get_mpq_t());
  if (mpz_sizeinbase(num, 2) < 1000 && mpz_sizeinbase(den, 2) < 1000) return v_.get_d();
  // Far outside the plain range: scale by the binary exponents so huge values give infinity
  // and tiny ones zero instead of whatever the platform does on overflow.
  long en = 0, ed = 0;
  const double mn = mpz_get_d_2exp(&en, num);
  const double md = mpz_get_d_2exp(&ed, den);
  const long e = en - ed;
  if (e > 4096) return mn < 0 ? -HUGE_VAL : HUGE_VAL;
  if (e < -4096) return mn < 0 ? -0.0 : 0.0;
  return std::ldexp(mn / md, static_cast<int>(e));
}

std::ostream& operator<<(std::ostream& os, const BigNumber& v) { return os << v.ToString(); }

}  // namespace game
