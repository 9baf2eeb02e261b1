/*
 * Checks tryRealDivide for rounding, signs, zero operands and both ends of the exponent range.
 * Each test hands a list of cases to checkQuotients, which turns the outcome into text with
 * describe and compares it with the expected text. Values and faults therefore share one table,
 * and a quotient has to match in every byte, not just numerically.
 */
#include <gtest/gtest.h>

#include <initializer_list>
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
using real_bits::realOf;
using real_bits::smallestReal;

// expected holds either the six bytes of the quotient in hex or the text that fault gives for a
// RealFault.
struct QuotientCase {
  const char* what;
  Real a;
  Real b;
  std::string expected;
};

const std::string zero = "00 00 00 00 00 00";

void checkQuotients(std::initializer_list<QuotientCase> cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(describe(tryRealDivide(c.a, c.b)), c.expected)
        << c.what << ": " << hexOf(c.a) << " / " << hexOf(c.b);
  }
}

// The expected bytes can be worked out by hand: 5 / 2 = 1.25 * 2^1, so the exponent byte is 129 +
// 1 = 0x82, and the fraction .25 sets 0x20 in the last byte, whose top bit is the sign.
TEST(RealDivide, RoundsTheQuotientToNearest) {
  // 1/3 = 0.0101...: the 40 bits 0xAAAAAAAAAA are followed by a 1, so the
  // significand rounds up to 0xAAAAAAAAAB.
  checkQuotients({
      {"1 / 2", integerToReal(1), integerToReal(2), "80 00 00 00 00 00"},
      {"5 / 2", integerToReal(5), integerToReal(2), "82 00 00 00 00 20"},
      {"-6 / 3", integerToReal(-6), integerToReal(3), hexOf(integerToReal(-2))},
      {"-6 / -3", integerToReal(-6), integerToReal(-3), hexOf(integerToReal(2))},
      {"1 / 3", integerToReal(1), integerToReal(3), "7F AB AA AA AA 2A"},
      {"2 / 3", integerToReal(2), integerToReal(3), "80 AB AA AA AA 2A"},
      {"-1 / 3", integerToReal(-1), integerToReal(3), "7F AB AA AA AA AA"},
      // 2/7 = 0.010010...: 40 bits 0x9249249249, next bit 0, rounds down.
      {"2 / 7", integerToReal(2), integerToReal(7), "7F 49 92 24 49 12"},
      {"x / x", largestReal(true), largestReal(true), hexOf(integerToReal(1))},
  });
}

TEST(RealDivide, ZeroOperandsAndTheRangeLimits) {
  const Real strayZero = realOf(false, 0, 0x01'0203'0405);
  // Exponent bytes 1 to 255 span 2^-128 to 2^126, so 2^127 overflows and 2^-129 becomes zero. 1 /
  // largest is 2^-127 * (1 + 2^-40 + ...), just over half a step of 2^-39, hence exponent 2 and
  // fraction 1.
  checkQuotients({
      {"1 / 0", integerToReal(1), Real{}, fault(RealFault::divisionByZero)},
      {"0 / 0", Real{}, Real{}, fault(RealFault::divisionByZero)},
      {"-5 / stray zero", integerToReal(-5), strayZero, fault(RealFault::divisionByZero)},
      {"0 / -5 makes no negative zero", strayZero, integerToReal(-5), zero},
      {"largest / 0.5", largestReal(), powerOfTwo(-1), fault(RealFault::overflow)},
      {"largest / (1 - 2^-40)", largestReal(), realOf(false, 128, allFractionBits),
       fault(RealFault::overflow)},
      {"2^100 / 2^-27", powerOfTwo(100), powerOfTwo(-27), fault(RealFault::overflow)},
      {"2^100 / 2^-26", powerOfTwo(100), powerOfTwo(-26), hexOf(powerOfTwo(126))},
      {"smallest / 2", smallestReal(), integerToReal(2), zero},
      {"smallest / 1", smallestReal(), integerToReal(1), hexOf(smallestReal())},
      {"1 / largest", integerToReal(1), largestReal(), hexOf(realOf(false, 2, 1))},
      {"2^-100 / 2^28", powerOfTwo(-100), powerOfTwo(28), hexOf(powerOfTwo(-128))},
      {"2^-100 / 2^29", powerOfTwo(-100), powerOfTwo(29), zero},
  });
}

}  // namespace
