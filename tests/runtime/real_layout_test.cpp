/*
 * Pins down the byte layout of a Real and the conversions that depend on it. Known values are
 * compared byte by byte, integers are converted and read back as doubles, and realAbs is checked
 * on raw bit patterns.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "runtime/real.h"
#include "support/real_bits.h"

namespace {

using real_bits::describe;
using real_bits::doubleOf;
using real_bits::hexOf;
using real_bits::realOf;

// The leading 1 of the significand is not stored. 10 = 1.25 * 2^3 gives exponent byte 129 + 3 =
// 0x84 and fraction 0x20 in the last byte; INT32_MAX has 30 ones after its leading 1, which fill
// the fraction from the top down to 0xFE.
TEST(RealLayout, KnownValuesHaveTheirDocumentedBytes) {
  const Real two = integerToReal(2);
  const struct {
    const char* what;
    Real value;
    const char* bytes;
  } cases[] = {
      {"1", integerToReal(1), "81 00 00 00 00 00"},
      {"-1", integerToReal(-1), "81 00 00 00 00 80"},
      {"0.5", tryRealDivide(integerToReal(1), two).value, "80 00 00 00 00 00"},
      {"2.5", tryRealDivide(integerToReal(5), two).value, "82 00 00 00 00 20"},
      {"10", integerToReal(10), "84 00 00 00 00 20"},
      {"0", integerToReal(0), "00 00 00 00 00 00"},
      {"INT32_MAX", integerToReal(std::numeric_limits<std::int32_t>::max()), "9F 00 FE FF FF 7F"},
      {"INT32_MIN", integerToReal(std::numeric_limits<std::int32_t>::min()), "A0 00 00 00 00 80"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hexOf(c.value), c.bytes) << c.what;
  }
}

// Equality is exact here because a 32-bit magnitude fits both the 40-bit significand and a double.
// INT32_MIN matters since its magnitude, 2^31, is no int32_t.
TEST(RealLayout, IntegerToRealIsExactForEveryMagnitude) {
  const std::int32_t cases[] = {1,          -1,         2,         3,           255,
                                256,        -1000000,   0x55555555, -0x2AAAAAAB, 0x7FFFFFFE,
                                0x7FFFFFFF, -0x7FFFFFFF, INT32_MIN, 1 << 30,     -(1 << 30) - 1};
  for (const std::int32_t n : cases) {
    EXPECT_EQ(doubleOf(integerToReal(n)), static_cast<double>(n)) << n;
  }
}

// Compared as hex, because a comparison by value would not notice changed stray bytes in a zero.
TEST(RealLayout, AbsClearsTheSignBitAndNothingElse) {
  const struct {
    Real value;
    Real expected;
  } cases[] = {
      {realOf(true, 0x82, 0x20'0000'0000), realOf(false, 0x82, 0x20'0000'0000)},
      {realOf(false, 0x82, 0x20'0000'0000), realOf(false, 0x82, 0x20'0000'0000)},
      {realOf(true, 0xFF, real_bits::allFractionBits), real_bits::largestReal()},
      // A zero with stray bytes keeps them: only the sign bit goes.
      {realOf(true, 0, 0x12'3456'789A), realOf(false, 0, 0x12'3456'789A)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hexOf(realAbs(c.value)), hexOf(c.expected)) << hexOf(c.value);
  }
}

}  // namespace
