// BigNumber against raw GMP on whole values of 10 to 1,000,000 digits, and the short display
// against writing the full decimal text.
//
//   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build/release --target big_number_bench
//   build/release/bench/big_number_bench --benchmark_repetitions=5
//   --benchmark_report_aggregates_only=true
//
// Each pair is named Wrapper_<Op>/<digits> and Gmp_<Op>/<digits>.
#include <benchmark/benchmark.h>
#include <gmpxx.h>

#include <map>
#include <string>
#include <vector>

#include "game/base/big_number.h"
#include "game/base/common.h"

namespace {

using game::BigNumber;
namespace Common = game::Common;

// Two d-digit values a and b (random digits, fixed seed) and a + 1, cached per length.
struct Operands {
  mpz_class a, b, aPlusOne;
  std::string text;
};

const Operands& OperandsOf(long digits) {
  static std::map<long, Operands> cache;
  auto it = cache.find(digits);
  if (it != cache.end()) return it->second;
  gmp_randclass rng(gmp_randinit_default);
  rng.seed(static_cast<unsigned long>(digits));
  mpz_class low, span;
  mpz_ui_pow_ui(low.get_mpz_t(), 10, static_cast<unsigned long>(digits - 1));
  span = low * 9;
  Operands op;
  op.a = low + rng.get_z_range(span);
  op.b = low + rng.get_z_range(span);
  op.aPlusOne = op.a + 1;
  op.text = op.a.get_str(10);
  return cache.emplace(digits, std::move(op)).first->second;
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (long d : {10L, 100L, 1000L, 10000L, 1000000L}) b->Arg(d);
  b->Unit(benchmark::kMicrosecond);
}

// --- add ----------------------------------------------------------------------------------

void Wrapper_Add(benchmark::State& state) {
  const Operands& op = OperandsOf(state.range(0));
  const BigNumber a(op.a), b(op.b);
  for (auto _ : state) {
    BigNumber c = a + b;
    benchmark::DoNotOptimize(c);
  }
}
void Gmp_Add(benchmark::State& state) {
  const Operands& op = OperandsOf(state.range(0));
  const mpq_class a(op.a), b(op.b);
  for (auto _ : state) {
    mpq_class c = a + b;
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(Wrapper_Add)->Apply(Sizes);
BENCHMARK(Gmp_Add)->Apply(Sizes);

// In place, the form money takes (money += pay).
void Wrapper_AddInPlace(benchmark::State& state) {
  const Operands& op = OperandsOf(state.range(0));
  BigNumber a(op.a);
  const BigNumber one(1);
  for (auto _ : state) {
    a += one;
    benchmark::DoNotOptimize(a);
  }
}
void Gmp_AddInPlace(benchmark::State& state) {
  const Operands& op = OperandsOf(state.range(0));
  mpq_class a(op.a);
  const mpq_class one(1);
  for (auto _ : state) {
    a += one;
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(Wrapper_AddInPlace)->Apply(Sizes);
BENCHMARK(Gmp_AddInPlace)->Apply(Sizes);

// --- multiply -----------------------------------------------------------------------------

void Wrapper_Multiply(benchmark::State& state) {
  const Operands& op = OperandsOf(state.range(0));
  const BigNumber a(op.a), b(op.b);
  for (auto _ : state) {
    BigNumber c = a * b;
    benchmark::DoNotOptimize(c);
  }
}
void Gmp_Multiply(benchmark::State& state) {
  const Operands& op = OperandsOf(state.range(0));
  const mpq_class a(op.a), b(op.b);
  for (auto _ : state) {
    mpq_class c = a * b;
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(Wrapper_Multiply)->Apply(Sizes);
BENCHMARK(Gmp_Multiply)->Apply(Sizes);

// --- compare (a with a + 1: every limb has to be looked at) --------------------------------

void Wrapper_Compare(benchmark::State& state) {
  const Operands& op = OperandsOf(state.range(0));
  const BigNumber a(op.a), b(op.aPlusOne);
  for (auto _ : state) {
    bool less = a < b;
    benchmark::DoNotOptimize(less);
  }
}
void Gmp_Compare(benchmark::State& state) {
  const Operands& op = OperandsOf(state.range(0));
  const mpq_class a(op.a), b(op.aPlusOne);
  for (auto _ : state) {
    bool less = a < b;
    benchmark::DoNotOptimize(less);
  }
}
BENCHMARK(Wrapper_Compare)->Apply(Sizes);
BENCHMARK(Gmp_Compare)->Apply(Sizes);

// --- floor (of (3a + 1) / 3, a true fraction) ----------------------------------------------

void Wrapper_Floor(benchmark::State& state) {
  const Operands& op = OperandsOf(state.range(0));
  const BigNumber x = (BigNumber(op.a) * 3 + 1) / BigNumber(3);
  for (auto _ : state) {
    BigNumber f = x.Floor();
    benchmark::DoNotOptimize(f);
  }
}
void Gmp_Floor(benchmark::State& state) {
  const Operands& op = OperandsOf(state.range(0));
  mpq_class x(op.a * 3 + 1, 3);
  x.canonicalize();
  for (auto _ : state) {
    mpz_class f;
    mpz_fdiv_q(f.get_mpz_t(), x.get_num_mpz_t(), x.get_den_mpz_t());
    benchmark::DoNotOptimize(f);
  }
}
BENCHMARK(Wrapper_Floor)->Apply(Sizes);
BENCHMARK(Gmp_Floor)->Apply(Sizes);

// --- text ---------------------------------------------------------------------------------

void Wrapper_Write(benchmark::State& state) {
  const BigNumber a(OperandsOf(state.range(0)).a);
  for (auto _ : state) {
    std::string s = a.ToString();
    benchmark::DoNotOptimize(s);
  }
}
void Gmp_Write(benchmark::State& state) {
  const mpq_class a(OperandsOf(state.range(0)).a);
  for (auto _ : state) {
    std::string s = a.get_str(10);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(Wrapper_Write)->Apply(Sizes);
BENCHMARK(Gmp_Write)->Apply(Sizes);

void Wrapper_Parse(benchmark::State& state) {
  const std::string& text = OperandsOf(state.range(0)).text;
  for (auto _ : state) {
    BigNumber v = BigNumber::Parse(text);
    benchmark::DoNotOptimize(v);
  }
}
void Gmp_Parse(benchmark::State& state) {
  const std::string& text = OperandsOf(state.range(0)).text;
  for (auto _ : state) {
    mpq_class v(text, 10);
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(Wrapper_Parse)->Apply(Sizes);
BENCHMARK(Gmp_Parse)->Apply(Sizes);

// --- short display against the full decimal text -------------------------------------------

void Wrapper_BigNumberString(benchmark::State& state) {
  const BigNumber a(OperandsOf(state.range(0)).a);
  for (auto _ : state) {
    std::string s = Common::BigNumberString(a);
    benchmark::DoNotOptimize(s);
  }
}
// What the display would cost if it wrote the number out: the full text, then its halves.
void Gmp_BigNumberStringViaFullText(benchmark::State& state) {
  const mpq_class a(OperandsOf(state.range(0)).a);
  for (auto _ : state) {
    std::string full = a.get_str(10);
    std::string s = Common::BigNumberFix(full) + Common::BigNumberDigit(full);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(Wrapper_BigNumberString)->Apply(Sizes);
BENCHMARK(Gmp_BigNumberStringViaFullText)->Apply(Sizes);

// An exact power of ten sits on a display boundary, so it takes the exact check. Repeated,
// the power of five it needs is cached; cycling three lengths defeats the cache.
std::vector<BigNumber> PowersOfTen(long digits, int count) {
  std::vector<BigNumber> out;
  for (int i = 0; i < count; ++i) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(digits - 1 + 3 * i));
    out.emplace_back(p);
  }
  return out;
}
void Wrapper_BigNumberString_PowerOfTen(benchmark::State& state) {
  const std::vector<BigNumber> v = PowersOfTen(state.range(0), 1);
  for (auto _ : state) {
    std::string s = Common::BigNumberString(v[0]);
    benchmark::DoNotOptimize(s);
  }
}
void Wrapper_BigNumberString_PowerOfTenUncached(benchmark::State& state) {
  const std::vector<BigNumber> v = PowersOfTen(state.range(0), 3);
  std::size_t i = 0;
  for (auto _ : state) {
    std::string s = Common::BigNumberString(v[i]);
    i = (i + 1) % v.size();
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(Wrapper_BigNumberString_PowerOfTen)->Apply(Sizes);
BENCHMARK(Wrapper_BigNumberString_PowerOfTenUncached)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
