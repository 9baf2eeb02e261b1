// The Real operations against the same operations on double, over the same
// varied operands, one operation per iteration.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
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
// program's own code never does.
template <auto operation>
void measure(benchmark::State& state, const auto& x, const auto& y) {
  std::vector<decltype(operation(x[0], y[0]))> results(operandCount);
  benchmark::DoNotOptimize(results.data());
  std::size_t i = 0;
  for (auto _ : state) {
    results[i] = operation(x[i], y[i]);
    i = (i + 1) & (operandCount - 1);
  }
  benchmark::ClobberMemory();
}

// The operation behind a call that the compiler may not inline, arguments
// and result in registers on both sides.
template <auto operation, class Value>
[[gnu::noinline]] auto called(Value a, Value b) {
  return operation(a, b);
}

// The stopping forms are measured, as the solver calls them.
Real addReals(Real a, Real b) { return realAdd(a, b); }
Real subtractReals(Real a, Real b) { return realSubtract(a, b); }
Real multiplyReals(Real a, Real b) { return realMultiply(a, b); }
Real divideReals(Real a, Real b) { return realDivide(a, b); }
RealOrder compareReals(Real a, Real b) { return realCompare(a, b); }
double addDoubles(double x, double y) { return x + y; }
double subtractDoubles(double x, double y) { return x - y; }
double multiplyDoubles(double x, double y) { return x * y; }
double divideDoubles(double x, double y) { return x / y; }
RealOrder compareDoubles(double x, double y) { return static_cast<RealOrder>((x > y) - (x < y)); }

// Each operation twice on each side: compiled inline, as the program's own
// loops get it, and behind a call, so that the ratio can be read both with
// and without the cost of a call on the double side.
template <auto onReal, auto onDouble>
void registerOperation(const std::string& name) {
  benchmark::RegisterBenchmark(("real/" + name).c_str(), [](benchmark::State& state) {
    measure<onReal>(state, operands().a, operands().b);
  });
  benchmark::RegisterBenchmark(("double/" + name).c_str(), [](benchmark::State& state) {
    measure<onDouble>(state, operands().x, operands().y);
  });
  benchmark::RegisterBenchmark(("real/" + name + " called").c_str(), [](benchmark::State& state) {
    measure<called<onReal, Real>>(state, operands().a, operands().b);
  });
  benchmark::RegisterBenchmark(("double/" + name + " called").c_str(), [](benchmark::State& state) {
    measure<called<onDouble, double>>(state, operands().x, operands().y);
  });
}

const bool registered = [] {
  registerOperation<addReals, addDoubles>("add");
  registerOperation<subtractReals, subtractDoubles>("subtract");
  registerOperation<multiplyReals, multiplyDoubles>("multiply");
  registerOperation<divideReals, divideDoubles>("divide");
  registerOperation<compareReals, compareDoubles>("compare");
  return true;
}();

}  // namespace
