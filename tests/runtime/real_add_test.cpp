/*
 * Checks tryRealAdd and tryRealSubtract bit by bit where rounding, carries and the ends of the
 * range decide the result. Each test gives rows of operands to checkSums, which compares the text
 * from describe, six bytes in hex or a fault, so that a wrong sign or stray bit in a zero shows
 * too. Two rules are at work: equal signs round the exact sum, but different signs first lose the
 * bits of the smaller operand below eight kept ones.
 */
#include <gtest/gtest.h>

#include <cstdint>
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

// Subtracting turns the sign of b, and the rounding rule follows the signs after that: -2 - 3 is a
// sum of equal signs, and -1 + b with a positive b is a difference.
enum class Op { add, subtract };

struct SumCase {
  const char* what;
  Real a;
  Op op;
  Real b;
  std::string expected;
};

// A failure is reported at the line in here and not at the row, so the message has to carry the
// row's name and both operands.
void checkSums(std::initializer_list<SumCase> cases) {
  for (const SumCase& c : cases) {
    const RealOutcome got = c.op == Op::add ? tryRealAdd(c.a, c.b) : tryRealSubtract(c.a, c.b);
    EXPECT_EQ(describe(got), c.expected)
        << c.what << ": " << hexOf(c.a) << (c.op == Op::add ? " + " : " - ") << hexOf(c.b);
  }
}

// Its exponent byte is 129 and its fraction 0. The fraction has 39 bits, so the next Real above it
// is 1 + 2^-39 and half that step is 2^-40.
const Real one = integerToReal(1);

// In "a carry and a half" the sum is 2 - 2^-39 + 2^-38 = 2 + 2^-39. From 2 on the step is 2^-38,
// so this is a half again and goes up to 2 + 2^-38, exponent byte 130 with fraction 1. With a gap
// of 41 even a full fraction gives just 2^-40 - 2^-80, which stays under the half.
TEST(RealAdd, RoundsTheExactSumOfEqualSignsHalfAwayFromZero) {
  checkSums({
      {"2 + 3", integerToReal(2), Op::add, integerToReal(3), hexOf(integerToReal(5))},
      {"-2 - 3", integerToReal(-2), Op::subtract, integerToReal(3), hexOf(integerToReal(-5))},
      {"a half goes up", one, Op::add, powerOfTwo(-40), hexOf(realOf(false, 129, 1))},
      {"a half goes away from zero when negative", integerToReal(-1), Op::add,
       powerOfTwo(-40, true), hexOf(realOf(true, 129, 1))},
      {"just under a half goes down", one, Op::add, realOf(false, 129 - 41, allFractionBits),
       hexOf(one)},
      // 2^-40 + 2^-80 lies just above the half, which only the exact sum shows.
      {"just over a half goes up", one, Op::add, realOf(false, 129 - 40, 1),
       hexOf(realOf(false, 129, 1))},
      {"a carry renormalises", realOf(false, 129, allFractionBits), Op::add, powerOfTwo(-39),
       hexOf(integerToReal(2))},
      {"a carry and a half", realOf(false, 129, allFractionBits), Op::add, powerOfTwo(-38),
       hexOf(realOf(false, 130, 1))},
      {"gap 40 still reaches the rounding bit", one, Op::add, realOf(false, 129 - 40, 0),
       hexOf(realOf(false, 129, 1))},
      {"gap 41 leaves the larger unchanged", one, Op::add, realOf(false, 129 - 41, allFractionBits),
       hexOf(one)},
      {"the larger can be the second operand", powerOfTwo(-50), Op::add, integerToReal(-3),
       hexOf(integerToReal(-3))},
  });
}

TEST(RealAdd, DifferentSignsLoseTheBitsBelowTheEightKeptOnes) {
  // b = 2^-40 * (1 + 2^-1 + 2^-39): aligned to 1 its last bit 2^-79 lies far
  // below the 8 kept bits (2^-40..2^-47) and is lost, so 1 - b is taken as
  // 1 - 3*2^-41, a half between neighbours, and rounds up to 1 - 2^-40. The
  // exact difference lies just under that half and would round to 1 - 2^-39.
  const Real b = realOf(false, 129 - 40, (std::uint64_t{1} << 38) | 1);
  // Below 1 the step is 2^-40, half of that above it. So 1 - 2^-41 lies midway between this value
  // and 1 and rounds up to 1, while 1 - 2^-40 needs no rounding.
  const Real oneMinusStep = realOf(false, 128, allFractionBits);  // 1 - 2^-40
  checkSums({
      {"truncated below the kept bits", one, Op::subtract, b, hexOf(oneMinusStep)},
      {"the same with the signs turned", integerToReal(-1), Op::add, b,
       hexOf(realOf(true, 128, allFractionBits))},
      {"1 - 2^-41 is 1", one, Op::subtract, powerOfTwo(-41), hexOf(one)},
      {"1 - 2^-40 is exact", one, Op::subtract, powerOfTwo(-40), hexOf(oneMinusStep)},
      {"5 - 3", integerToReal(5), Op::subtract, integerToReal(3), hexOf(integerToReal(2))},
      {"3 - 5", integerToReal(3), Op::subtract, integerToReal(5), hexOf(integerToReal(-2))},
      {"2.25 - 2.75, equal exponents", realOf(false, 130, 0x10'0000'0000), Op::subtract,
       realOf(false, 130, 0x30'0000'0000), hexOf(powerOfTwo(-1, true))},
      {"cancellation down to one bit", one, Op::subtract, realOf(false, 128, allFractionBits),
       hexOf(powerOfTwo(-40))},
      // b = 2^-8 + 2^-41 + 2^-47: its last bit is the eighth kept one and
      // puts 1 - b just under a half, so it rounds down to 1 - 2^-8 - 2^-40.
      {"the eighth kept bit still counts", one, Op::subtract, realOf(false, 121, 0x41),
       hexOf(realOf(false, 128, 0x7E'FFFF'FFFF))},
      // b = 2^-9 + 2^-41 + 2^-48: the last bit is lost, 1 - b is taken as a
      // half and rounds up to 1 - 2^-9 (exactly: 1 - 2^-9 - 2^-40).
      {"the ninth bit below is lost", one, Op::subtract, realOf(false, 120, 0x81),
       hexOf(realOf(false, 128, 0x7F'8000'0000))},
  });
}

TEST(RealAdd, ZeroOperandsAndZeroResults) {
  // Negative on purpose, so that 0 - x has to turn the sign and give realAbs(x).
  const Real x = realOf(true, 0x90, 0x12'3456'789A);
  // An exponent byte of 0 makes the value zero, whatever the sign and fraction bits hold. Such
  // bits must not reach a result: even this value added to itself gives six zero bytes.
  const Real strayZero = realOf(true, 0, 0x7F'0000'0001);
  const std::string zero = "00 00 00 00 00 00";
  checkSums({
      {"0 + x", Real{}, Op::add, x, hexOf(x)},
      {"x + 0", x, Op::add, Real{}, hexOf(x)},
      {"x + stray zero", x, Op::add, strayZero, hexOf(x)},
      {"x - 0", x, Op::subtract, strayZero, hexOf(x)},
      {"0 - x", Real{}, Op::subtract, x, hexOf(realAbs(x))},
      {"x - x", x, Op::subtract, x, zero},
      {"-x + x", realAbs(x), Op::add, x, zero},
      {"0 + 0 with stray bytes", strayZero, Op::add, strayZero, zero},
      {"0 - 0 with stray bytes", strayZero, Op::subtract, strayZero, zero},
  });
}

TEST(RealAdd, RangeLimitsOverflowAndFallToZero) {
  // The largest Real is 2^127 - 2^87, exponent byte 255 with a full fraction. Half its step is
  // 2^86, which rounds up to 2^127 and overflows; anything less leaves it as it is. At the other
  // end a result below 2^-128 becomes zero without a fault: 2^-127 * (1 + 2^-39) - 2^-127 is
  // 2^-166.
  const Real largest = largestReal();
  checkSums({
      {"largest + largest", largest, Op::add, largest, fault(RealFault::overflow)},
      {"largest - -largest", largest, Op::subtract, largestReal(true), fault(RealFault::overflow)},
      {"-largest - largest", largestReal(true), Op::subtract, largest, fault(RealFault::overflow)},
      // Half a step of the largest value rounds up to 2^127.
      {"largest + half a step", largest, Op::add, powerOfTwo(126 - 40),
       fault(RealFault::overflow)},
      {"largest + under half a step", largest, Op::add,
       realOf(false, 129 + 126 - 41, allFractionBits), hexOf(largest)},
      {"largest - largest", largest, Op::subtract, largest, "00 00 00 00 00 00"},
      {"down to the smallest", powerOfTwo(-127), Op::subtract, powerOfTwo(-128),
       hexOf(powerOfTwo(-128))},
      {"below the smallest", realOf(false, 2, 1), Op::subtract, powerOfTwo(-127),
       "00 00 00 00 00 00"},
      {"smallest - smallest", powerOfTwo(-128), Op::subtract, powerOfTwo(-128),
       "00 00 00 00 00 00"},
  });
}

}  // namespace
