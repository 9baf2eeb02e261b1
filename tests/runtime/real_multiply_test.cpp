/*
 * Checks tryRealMultiply in two tables, one for rounding and signs, one for zero factors and the
 * limits of the exponent range. Both loops turn the outcome into text with describe, so a product
 * and a fault are matched the same way and a product must agree in every byte. Operands are often
 * built from raw exponent and fraction bits, to place the exact product on, just below or just
 * above a rounding boundary.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/real.h"
#include "support/real_bits.h"

namespace {

using real_bits::allFractionBits;
using real_bits::describe;
using real_bits::fault;
using real_bits::hexOf;
using real_bits::largestReal;
using real_bits::powerOfTwo;
using real_bits::realNear;
using real_bits::realOf;
using real_bits::smallestReal;

struct ProductCase {
  const char* what;
  Real a;
  Real b;
  std::string expected;
};

// All six bytes are spelled out, so a zero result that kept a sign bit or stray fraction bytes
// would not match.
const std::string zero = "00 00 00 00 00 00";
const Real onePlusStep = realOf(false, 129, 1);  // 1 + 2^-39

// In the carry case the product lies in [2, 4), where a step is 2^-38. 4 - 2^-37 is thus two steps
// below 4, which is fraction allFractionBits - 1 at exponent 130, and the remaining 2^-78 is far
// under half a step and drops out.
TEST(RealMultiply, RoundsTheExactProductHalfAwayFromZero) {
  const ProductCase cases[] = {
      {"6", integerToReal(2), integerToReal(3), hexOf(integerToReal(6))},
      {"signs", integerToReal(-2), integerToReal(3), hexOf(integerToReal(-6))},
      {"two negatives", integerToReal(-2), integerToReal(-3), hexOf(integerToReal(6))},
      // (1 + 2^-39) * 1.5 = 1.5 + 2^-39 + 2^-40: exactly a half step over.
      {"a half goes up", onePlusStep, realNear(1.5), hexOf(realOf(false, 129, 0x40'0000'0002))},
      {"a half goes away from zero", onePlusStep, realNear(-1.5),
       hexOf(realOf(true, 129, 0x40'0000'0002))},
      // (1 + 2^-39) * (1.5 - 2^-39) = 1.5 + 2^-40 - 2^-78: just under the half.
      {"just under a half goes down", onePlusStep, realOf(false, 129, 0x3F'FFFF'FFFF),
       hexOf(realNear(1.5))},
      // (2 - 2^-39)^2 = 4 - 2^-37 + 2^-78: a carry past 2 and rounding at once.
      {"carry into the next binade", realOf(false, 129, allFractionBits),
       realOf(false, 129, allFractionBits), hexOf(realOf(false, 130, allFractionBits - 1))},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(describe(tryRealMultiply(c.a, c.b)), c.expected)
        << c.what << ": " << hexOf(c.a) << " * " << hexOf(c.b);
  }
}

TEST(RealMultiply, ZeroFactorsAndTheRangeLimits) {
  // Exponent 0 makes this a zero although its sign and fraction bits are set; multiplied by -3 it
  // must still give the plain zero.
  const Real strayZero = realOf(true, 0, 0x55'5555'5555);
  // (2 - 2^-39) * 2^-65 times (1 + 2^-39) * 2^-64 is (2 - 2^-78) * 2^-129:
  // below the smallest Real before rounding, the smallest after.
  const Real justUnderSmallestHalf = realOf(false, 129 - 65, allFractionBits);
  // The range is judged after rounding. smallest * (1 - 2^-40) is (2 - 2^-39) * 2^-129, which fits
  // 40 bits as it is, so it stays below 2^-128 and becomes zero. The last case, (2 - 2^-78) *
  // 2^-129, needs more bits, rounds up to 2^-128 and so gets exponent byte 1.
  const ProductCase cases[] = {
      {"0 * x", Real{}, integerToReal(-3), zero},
      {"x * 0 makes no negative zero", integerToReal(-3), strayZero, zero},
      {"10^38 * 10", realNear(1e38), integerToReal(10), fault(RealFault::overflow)},
      {"10^-30 * 10^-30", realNear(1e-30), realNear(1e-30), zero},
      {"largest * 1", largestReal(), integerToReal(1), hexOf(largestReal())},
      {"largest * 2", largestReal(), integerToReal(2), fault(RealFault::overflow)},
      {"-largest * 2", largestReal(true), integerToReal(2), fault(RealFault::overflow)},
      {"largest rounded up past the top", largestReal(), onePlusStep, fault(RealFault::overflow)},
      {"2^63 * 2^63", powerOfTwo(63), powerOfTwo(63), hexOf(powerOfTwo(126))},
      {"2^63 * 2^64", powerOfTwo(63), powerOfTwo(64), fault(RealFault::overflow)},
      {"smallest * 1", smallestReal(true), integerToReal(1), hexOf(smallestReal(true))},
      {"smallest * 0.5", smallestReal(), powerOfTwo(-1), zero},
      {"smallest * (1 - 2^-40)", smallestReal(), realOf(false, 128, allFractionBits), zero},
      {"2^-64 * 2^-64", powerOfTwo(-64), powerOfTwo(-64), hexOf(powerOfTwo(-128))},
      {"rounded up to the smallest", justUnderSmallestHalf, realOf(false, 129 - 64, 1),
       hexOf(smallestReal())},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(describe(tryRealMultiply(c.a, c.b)), c.expected)
        << c.what << ": " << hexOf(c.a) << " * " << hexOf(c.b);
  }
}

}  // namespace
