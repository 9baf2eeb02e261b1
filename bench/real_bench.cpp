// The Real operations against the same operations on double, over the same
// varied operands, one operation per iteration. The stopping forms are
// measured, as the solver calls them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <source_location>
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

// Each result is stored, as a program stores what it computes, and memory is
// then marked as read, so that the compiler can neither drop the operation
// nor fold it. The Real operations are called directly, not through a
// wrapper: a by-value wrapper makes the compiler copy the six bytes through
// the stack, and that copy would cost more than the operation.
template <Real (*operation)(Real, Real, std::source_location)>
void onReal(benchmark::State& state) {
  const Operands& o = operands();
  const auto here = std::source_location::current();
  std::vector<Real> results(operandCount);
  std::size_t i = 0;
  for (auto _ : state) {
    results[i] = operation(o.a[i], o.b[i], here);
    benchmark::ClobberMemory();
    i = (i + 1) & (operandCount - 1);
  }
}

void onRealCompare(benchmark::State& state) {
  const Operands& o = operands();
  std::vector<RealOrder> results(operandCount);
  std::size_t i = 0;
  for (auto _ : state) {
    results[i] = realCompare(o.a[i], o.b[i]);
    benchmark::ClobberMemory();
    i = (i + 1) & (operandCount - 1);
  }
}

template <class Operation>
void onDouble(benchmark::State& state, Operation operation) {
  const Operands& o = operands();
  std::vector<decltype(operation(o.x[0], o.y[0]))> results(operandCount);
  std::size_t i = 0;
  for (auto _ : state) {
    results[i] = operation(o.x[i], o.y[i]);
    benchmark::ClobberMemory();
    i = (i + 1) & (operandCount - 1);
  }
}

BENCHMARK(onReal<realAdd>)->Name("real/add");
BENCHMARK_CAPTURE(onDouble, add, [](double x, double y) { return x + y; })->Name("double/add");
BENCHMARK(onReal<realSubtract>)->Name("real/subtract");
BENCHMARK_CAPTURE(onDouble, subtract, [](double x, double y) { return x - y; })
    ->Name("double/subtract");
BENCHMARK(onReal<realMultiply>)->Name("real/multiply");
BENCHMARK_CAPTURE(onDouble, multiply, [](double x, double y) { return x * y; })
    ->Name("double/multiply");
BENCHMARK(onReal<realDivide>)->Name("real/divide");
BENCHMARK_CAPTURE(onDouble, divide, [](double x, double y) { return x / y; })
    ->Name("double/divide");
BENCHMARK(onRealCompare)->Name("real/compare");
BENCHMARK_CAPTURE(onDouble, compare, [](double x, double y) { return (x > y) - (x < y); })
    ->Name("double/compare");

}  // namespace
