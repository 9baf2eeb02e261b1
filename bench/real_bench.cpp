// The Real operations against the same operations on double, over the same
// varied operands, one operation per iteration.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "runtime/real.h"

namespace {

constexpr std::size_t operandCount = 16384;  // a power of two, for the index wrap

struct Operands {
  std::vector<Real> a, b;
  std::vector<double> x, y;  // the same values as a and b
};

// A Real of magnitude in [2^-20, 2^20) with a random sign and fraction, and
// the double of exactly the same value.
std::pair<Real, double> randomOperand(std::mt19937_64& random) {
  const std::uint64_t fraction = random() & ((std::uint64_t{1} << 39) - 1);
  const int exponent = 129 - 20 + static_cast<int>(random() % 40);
  const bool negative = (random() & 1) != 0;
  Real r;
  r.bytes[0] = static_cast<std::uint8_t>(exponent);
  for (std::size_t i = 1; i < 6; ++i) {
    r.bytes[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
  }
  r.bytes[5] = static_cast<std::uint8_t>(r.bytes[5] | (negative ? 0x80 : 0));
  const double magnitude =
      std::ldexp(static_cast<double>(fraction | (std::uint64_t{1} << 39)), exponent - 129 - 39);
  return {r, negative ? -magnitude : magnitude};
}

const Operands& operands() {
  static const Operands made = [] {
    std::mt19937_64 random(7);
    Operands o;
    for (std::size_t i = 0; i < operandCount; ++i) {
      const auto [a, x] = randomOperand(random);
      const auto [b, y] = randomOperand(random);
      o.a.push_back(a);
      o.x.push_back(x);
      o.b.push_back(b);
      o.y.push_back(y);
    }
    return o;
  }();
  return made;
}

// One operation per iteration over the varied operands, its result stored
// as a program stores what it computes. The results' memory is made visible
// to the outside before the loop and counts as read after it, so no store
// and no operation can be dropped; the operands come from memory filled at
// run time, so nothing can be folded; and the wrapped index keeps the loop
// from being vectorised. No barrier is placed inside the loop: any asm there
// makes the compiler write the Real temporaries to the stack, which the
// program's own code never does. The Real and the double operations run
// through this one loop, both compiled inline.
template <class Operation>
void measure(benchmark::State& state, const auto& x, const auto& y, Operation operation) {
  std::vector<decltype(operation(x[0], y[0]))> results(operandCount);
  benchmark::DoNotOptimize(results.data());
  std::size_t i = 0;
  for (auto _ : state) {
    results[i] = operation(x[i], y[i]);
    i = (i + 1) & (operandCount - 1);
  }
  benchmark::ClobberMemory();
}

template <class Operation>
void onReal(benchmark::State& state, Operation operation) {
  measure(state, operands().a, operands().b, operation);
}

template <class Operation>
void onDouble(benchmark::State& state, Operation operation) {
  measure(state, operands().x, operands().y, operation);
}

// The stopping forms are measured, as the solver calls them.
BENCHMARK_CAPTURE(onReal, add, [](Real a, Real b) { return realAdd(a, b); })->Name("real/add");
BENCHMARK_CAPTURE(onDouble, add, [](double x, double y) { return x + y; })->Name("double/add");
BENCHMARK_CAPTURE(onReal, subtract, [](Real a, Real b) { return realSubtract(a, b); })
    ->Name("real/subtract");
BENCHMARK_CAPTURE(onDouble, subtract, [](double x, double y) { return x - y; })
    ->Name("double/subtract");
BENCHMARK_CAPTURE(onReal, multiply, [](Real a, Real b) { return realMultiply(a, b); })
    ->Name("real/multiply");
BENCHMARK_CAPTURE(onDouble, multiply, [](double x, double y) { return x * y; })
    ->Name("double/multiply");
BENCHMARK_CAPTURE(onReal, divide, [](Real a, Real b) { return realDivide(a, b); })
    ->Name("real/divide");
BENCHMARK_CAPTURE(onDouble, divide, [](double x, double y) { return x / y; })
    ->Name("double/divide");
BENCHMARK_CAPTURE(onReal, compare, [](Real a, Real b) { return realCompare(a, b); })
    ->Name("real/compare");
BENCHMARK_CAPTURE(onDouble, compare,
                  [](double x, double y) { return static_cast<RealOrder>((x > y) - (x < y)); })
    ->Name("double/compare");

}  // namespace
