/*
 * Checks realCompare over one table of operand pairs. The loop compares each pair as listed and
 * again with the operands swapped, so the opposite expectation is derived by reversed and never
 * written in the table. Orders pass through nameOf before they are matched, so a failure prints
 * words, with the bytes of both operands in hex beside them.
 */
#include <gtest/gtest.h>

#include "runtime/real.h"
#include "support/real_bits.h"

namespace {

using real_bits::hexOf;
using real_bits::powerOfTwo;
using real_bits::realNear;
using real_bits::realOf;

const char* nameOf(RealOrder order) {
  switch (order) {
    case RealOrder::less:
      return "less";
    case RealOrder::equal:
      return "equal";
    case RealOrder::greater:
      return "greater";
  }
  // Reached only by a value outside the three enumerators; the text matches none of their names,
  // so such a result still fails.
  return "?";
}

// Negation yields the swapped order only while less and greater are opposite integers and equal is
// 0.
RealOrder reversed(RealOrder order) { return static_cast<RealOrder>(-static_cast<int>(order)); }

TEST(RealCompare, OrdersValuesAndTreatsEveryZeroAsZero) {
  const Real zero{};
  const Real one = integerToReal(1);
  // Exponent byte 129 means 2^0 and fraction 1 is the lowest bit, so this is 1 + 2^-39, the next
  // Real above one.
  const Real oneAndAStep = realOf(false, 129, 1);
  const Real strayZero = realOf(false, 0, 0x7F'FFFF'FFFF);
  const Real strayNegativeZero = realOf(true, 0, 0x12'3456'789A);
  const struct {
    Real a;
    Real b;
    RealOrder expected;
  } cases[] = {
      {realNear(-0.4), zero, RealOrder::less},
      {realNear(0.4), zero, RealOrder::greater},
      {zero, zero, RealOrder::equal},
      {integerToReal(-2), integerToReal(-1), RealOrder::less},
      {integerToReal(2), integerToReal(1), RealOrder::greater},
      {one, integerToReal(-1), RealOrder::greater},
      {one, one, RealOrder::equal},
      {integerToReal(-7), integerToReal(-7), RealOrder::equal},
      // Differences in the lowest fraction byte, and reversed for negatives.
      {one, oneAndAStep, RealOrder::less},
      {integerToReal(-1), realOf(true, 129, 1), RealOrder::greater},
      // The exponent outweighs every fraction byte.
      {realOf(false, 130, 0), realOf(false, 129, real_bits::allFractionBits), RealOrder::greater},
      {powerOfTwo(-128), zero, RealOrder::greater},
      {powerOfTwo(-128, true), zero, RealOrder::less},
      {real_bits::largestReal(), real_bits::largestReal(true), RealOrder::greater},
      // Exponent 0 is zero whatever the other bytes hold, the sign bit included.
      {strayZero, zero, RealOrder::equal},
      {strayNegativeZero, strayZero, RealOrder::equal},
      {strayNegativeZero, realNear(0.4), RealOrder::less},
      {strayNegativeZero, realNear(-0.4), RealOrder::greater},
      {strayZero, powerOfTwo(-128, true), RealOrder::greater},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(nameOf(realCompare(c.a, c.b)), nameOf(c.expected))
        << hexOf(c.a) << " against " << hexOf(c.b);
    EXPECT_STREQ(nameOf(realCompare(c.b, c.a)), nameOf(reversed(c.expected)))
        << hexOf(c.b) << " against " << hexOf(c.a);
  }
}

}  // namespace
