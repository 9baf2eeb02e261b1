// The real text forms against the C library's conversions of doubles:
// formatFixed(x, 2) against snprintf("%.2f"), and parseReal of a token against
// strtod, over one set of varied values.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/real_text.h"

namespace {

// The values stress rounding to two decimals: 99.995 and 1.005 lie close to a halfway point,
// -0.004 rounds to zero, and 6.02e23 has 24 digits before the point.
const std::vector<std::string> tokens = {
    "0",        "5",           "-10",         "2.5",       "0.125",  "1234.567",
    "99.995",   "1.005",       "-0.004",      "12345678901234", "3.14159265358",
    "1e-5",     "6.02e23",     "-273.15",     "0.333333333333", "42", "-7.5e-12",
    "1000000",  "0.0625",      "-98765.4321",
};

std::vector<Real> realsOfTokens() {
  std::vector<Real> reals;
  for (const auto& t : tokens) {
    // A token added to the list must be one that parseReal accepts, because value() is taken
    // without a check.
    reals.push_back(parseReal(t).value());
  }
  return reals;
}

std::vector<double> doublesOfTokens() {
  std::vector<double> doubles;
  for (const auto& t : tokens) {
    doubles.push_back(std::strtod(t.c_str(), nullptr));
  }
  return doubles;
}

void formatFixedTwoDecimals(benchmark::State& state) {
  // Parsed before the loop, so that only the formatting is timed.
  const auto reals = realsOfTokens();
  for (auto _ : state) {
    for (const Real x : reals) {
      benchmark::DoNotOptimize(formatFixed(x, 2));
    }
  }
  // One iteration formats the whole list, so 1000 iterations over the 20 tokens count as 20000
  // items.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(reals.size()));
}
BENCHMARK(formatFixedTwoDecimals);

void snprintfTwoDecimals(benchmark::State& state) {
  const auto doubles = doublesOfTokens();
  // The longest result, 6.02e23, takes 27 characters and the terminator, which fits.
  char text[64];
  for (auto _ : state) {
    for (const double x : doubles) {
      benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.2f", x));
      // The return value is only a length; this marks the written characters as used too.
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(doubles.size()));
}
BENCHMARK(snprintfTwoDecimals);

void parseRealToken(benchmark::State& state) {
  for (auto _ : state) {
    for (const auto& t : tokens) {
      benchmark::DoNotOptimize(parseReal(t));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(tokens.size()));
}
BENCHMARK(parseRealToken);

void strtodToken(benchmark::State& state) {
  for (auto _ : state) {
    for (const auto& t : tokens) {
      // The null end pointer means that strtod does not report where it stopped.
      benchmark::DoNotOptimize(std::strtod(t.c_str(), nullptr));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(tokens.size()));
}
BENCHMARK(strtodToken);

}  // namespace
