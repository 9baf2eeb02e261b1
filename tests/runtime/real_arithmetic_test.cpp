// The four Real operations at their boundaries, by hand: rounding ties, the
// bits the subtraction's alignment loses, carries, zeros with stray bytes,
// and the ends of the range. Each expected result is worked out in the
// comment beside it or follows from the row's name; ordinary operands are
// left to the exact model (real_model_test.cpp).
#include <gtest/gtest.h>

#include <cstdint>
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

enum class Op : char { add = '+', subtract = '-', multiply = '*', divide = '/' };

struct ArithmeticCase {
  const char* what;
  Real a;
  Op op;
  Real b;
  std::string expected;  // the bytes in hex, or the fault
};

RealOutcome outcomeOf(const ArithmeticCase& c) {
  switch (c.op) {
    case Op::add: return tryRealAdd(c.a, c.b);
    case Op::subtract: return tryRealSubtract(c.a, c.b);
    case Op::multiply: return tryRealMultiply(c.a, c.b);
    case Op::divide: return tryRealDivide(c.a, c.b);
  }
  return {};
}

const std::string zero = "00 00 00 00 00 00";
const Real one = integerToReal(1);
const Real onePlusStep = realOf(false, 129, 1);                 // 1 + 2^-39
const Real oneMinusStep = realOf(false, 128, allFractionBits);  // 1 - 2^-40
const Real strayZero = realOf(true, 0, 0x7F'0000'0001);
const Real x = realOf(true, 0x90, 0x12'3456'789A);
// 2^-40 * (1 + 2^-1 + 2^-39): aligned to 1 its last bit 2^-79 lies far below
// the 8 kept bits (2^-40..2^-47) and is lost, so 1 - b is taken as
// 1 - 3*2^-41, a half between neighbours, and rounds up to 1 - 2^-40. The
// exact difference lies just under that half and would round to 1 - 2^-39.
const Real lossyB = realOf(false, 129 - 40, (std::uint64_t{1} << 38) | 1);
// (2 - 2^-39) * 2^-65 times (1 + 2^-39) * 2^-64 is (2 - 2^-78) * 2^-129:
// below the smallest Real before rounding, the smallest after.
const Real justUnderSmallestHalf = realOf(false, 129 - 65, allFractionBits);

const ArithmeticCase cases[] = {
    // Equal signs: the exact sum, rounded half away from zero.
    {"a half goes up", one, Op::add, powerOfTwo(-40), hexOf(realOf(false, 129, 1))},
    {"a half goes away from zero when negative", integerToReal(-1), Op::add, powerOfTwo(-40, true),
     hexOf(realOf(true, 129, 1))},
    {"just under a half goes down", one, Op::add, realOf(false, 129 - 41, allFractionBits), hexOf(one)},
    // 2^-40 + 2^-80 lies just above the half, which only the exact sum shows.
    {"just over a half goes up", one, Op::add, realOf(false, 129 - 40, 1), hexOf(realOf(false, 129, 1))},
    {"a carry renormalises", realOf(false, 129, allFractionBits), Op::add, powerOfTwo(-39),
     hexOf(integerToReal(2))},
    {"a carry and a half", realOf(false, 129, allFractionBits), Op::add, powerOfTwo(-38),
     hexOf(realOf(false, 130, 1))},
    {"gap 40 still reaches the rounding bit", one, Op::add, realOf(false, 129 - 40, 0),
     hexOf(realOf(false, 129, 1))},
    {"gap 41 leaves the larger unchanged", one, Op::add, realOf(false, 129 - 41, allFractionBits), hexOf(one)},
    {"the larger can be the second operand", powerOfTwo(-50), Op::add, integerToReal(-3),
     hexOf(integerToReal(-3))},

    // Different signs: the bits below the eight kept ones are lost.
    {"truncated below the kept bits", one, Op::subtract, lossyB, hexOf(oneMinusStep)},
    {"the same with the signs turned", integerToReal(-1), Op::add, lossyB,
     hexOf(realOf(true, 128, allFractionBits))},
    {"1 - 2^-41 is 1", one, Op::subtract, powerOfTwo(-41), hexOf(one)},
    {"1 - 2^-40 is exact", one, Op::subtract, powerOfTwo(-40), hexOf(oneMinusStep)},
    {"2.25 - 2.75, equal exponents", realOf(false, 130, 0x10'0000'0000), Op::subtract,
     realOf(false, 130, 0x30'0000'0000), hexOf(powerOfTwo(-1, true))},
    {"cancellation down to one bit", one, Op::subtract, oneMinusStep, hexOf(powerOfTwo(-40))},
    // b = 2^-8 + 2^-41 + 2^-47: its last bit is the eighth kept one and puts
    // 1 - b just under a half, so it rounds down to 1 - 2^-8 - 2^-40.
    {"the eighth kept bit still counts", one, Op::subtract, realOf(false, 121, 0x41),
     hexOf(realOf(false, 128, 0x7E'FFFF'FFFF))},
    // b = 2^-9 + 2^-41 + 2^-48: the last bit is lost, 1 - b is taken as a half
    // and rounds up to 1 - 2^-9 (exactly: 1 - 2^-9 - 2^-40).
    {"the ninth bit below is lost", one, Op::subtract, realOf(false, 120, 0x81),
     hexOf(realOf(false, 128, 0x7F'8000'0000))},

    // Sums with zero operands and zero results.
    {"0 + x", Real{}, Op::add, x, hexOf(x)},
    {"x + 0", x, Op::add, Real{}, hexOf(x)},
    {"x + stray zero", x, Op::add, strayZero, hexOf(x)},
    {"x - stray zero", x, Op::subtract, strayZero, hexOf(x)},
    {"0 - x", Real{}, Op::subtract, x, hexOf(realAbs(x))},
    {"x - x", x, Op::subtract, x, zero},
    {"-x + x", realAbs(x), Op::add, x, zero},
    {"0 + 0 with stray bytes", strayZero, Op::add, strayZero, zero},
    {"0 - 0 with stray bytes", strayZero, Op::subtract, strayZero, zero},

    // Sums at the ends of the range.
    {"largest + largest", largestReal(), Op::add, largestReal(), fault(RealFault::overflow)},
    {"largest - -largest", largestReal(), Op::subtract, largestReal(true), fault(RealFault::overflow)},
    {"-largest - largest", largestReal(true), Op::subtract, largestReal(), fault(RealFault::overflow)},
    // Half a step of the largest value rounds up to 2^127.
    {"largest + half a step", largestReal(), Op::add, powerOfTwo(126 - 40), fault(RealFault::overflow)},
    {"largest + under half a step", largestReal(), Op::add, realOf(false, 129 + 126 - 41, allFractionBits),
     hexOf(largestReal())},
    {"largest - largest", largestReal(), Op::subtract, largestReal(), zero},
    {"down to the smallest", powerOfTwo(-127), Op::subtract, powerOfTwo(-128), hexOf(powerOfTwo(-128))},
    {"below the smallest", realOf(false, 2, 1), Op::subtract, powerOfTwo(-127), zero},
    {"smallest - smallest", powerOfTwo(-128), Op::subtract, powerOfTwo(-128), zero},

    // Products: the exact product, rounded half away from zero.
    // (1 + 2^-39) * 1.5 = 1.5 + 2^-39 + 2^-40: exactly a half step over.
    {"a product's half goes up", onePlusStep, Op::multiply, realNear(1.5),
     hexOf(realOf(false, 129, 0x40'0000'0002))},
    {"a product's half goes away from zero", onePlusStep, Op::multiply, realNear(-1.5),
     hexOf(realOf(true, 129, 0x40'0000'0002))},
    // (1 + 2^-39) * (1.5 - 2^-39) = 1.5 + 2^-40 - 2^-78: just under the half.
    {"a product just under a half goes down", onePlusStep, Op::multiply, realOf(false, 129, 0x3F'FFFF'FFFF),
     hexOf(realNear(1.5))},
    // (2 - 2^-39)^2 = 4 - 2^-37 + 2^-78: a carry past 2 and rounding at once.
    {"carry into the next binade", realOf(false, 129, allFractionBits), Op::multiply,
     realOf(false, 129, allFractionBits), hexOf(realOf(false, 130, allFractionBits - 1))},

    // Products with zero factors and at the ends of the range.
    {"0 * x", Real{}, Op::multiply, integerToReal(-3), zero},
    {"x * 0 makes no negative zero", integerToReal(-3), Op::multiply, realOf(true, 0, 0x55'5555'5555), zero},
    {"10^38 * 10", realNear(1e38), Op::multiply, integerToReal(10), fault(RealFault::overflow)},
    {"10^-30 * 10^-30", realNear(1e-30), Op::multiply, realNear(1e-30), zero},
    {"largest * 1", largestReal(), Op::multiply, one, hexOf(largestReal())},
    {"largest * 2", largestReal(), Op::multiply, integerToReal(2), fault(RealFault::overflow)},
    {"-largest * 2", largestReal(true), Op::multiply, integerToReal(2), fault(RealFault::overflow)},
    {"largest rounded up past the top", largestReal(), Op::multiply, onePlusStep, fault(RealFault::overflow)},
    {"2^63 * 2^63", powerOfTwo(63), Op::multiply, powerOfTwo(63), hexOf(powerOfTwo(126))},
    {"2^63 * 2^64", powerOfTwo(63), Op::multiply, powerOfTwo(64), fault(RealFault::overflow)},
    {"smallest * 1", smallestReal(true), Op::multiply, one, hexOf(smallestReal(true))},
    {"smallest * 0.5", smallestReal(), Op::multiply, powerOfTwo(-1), zero},
    {"smallest * (1 - 2^-40)", smallestReal(), Op::multiply, oneMinusStep, zero},
    {"2^-64 * 2^-64", powerOfTwo(-64), Op::multiply, powerOfTwo(-64), hexOf(powerOfTwo(-128))},
    {"rounded up to the smallest", justUnderSmallestHalf, Op::multiply, realOf(false, 129 - 64, 1),
     hexOf(smallestReal())},

    // Quotients, rounded to nearest. 1/3 = 0.0101...: the 40 bits 0xAAAAAAAAAA
    // are followed by a 1, so the significand rounds up to 0xAAAAAAAAAB.
    {"1 / 2", one, Op::divide, integerToReal(2), "80 00 00 00 00 00"},
    {"5 / 2", integerToReal(5), Op::divide, integerToReal(2), "82 00 00 00 00 20"},
    {"1 / 3", one, Op::divide, integerToReal(3), "7F AB AA AA AA 2A"},
    {"2 / 3", integerToReal(2), Op::divide, integerToReal(3), "80 AB AA AA AA 2A"},
    {"-1 / 3", integerToReal(-1), Op::divide, integerToReal(3), "7F AB AA AA AA AA"},
    // 2/7 = 0.010010...: 40 bits 0x9249249249, next bit 0, rounds down.
    {"2 / 7", integerToReal(2), Op::divide, integerToReal(7), "7F 49 92 24 49 12"},
    {"x / x", largestReal(true), Op::divide, largestReal(true), hexOf(one)},

    // Quotients with zero operands and at the ends of the range.
    {"1 / 0", one, Op::divide, Real{}, fault(RealFault::divisionByZero)},
    {"0 / 0", Real{}, Op::divide, Real{}, fault(RealFault::divisionByZero)},
    {"-5 / stray zero", integerToReal(-5), Op::divide, realOf(false, 0, 0x01'0203'0405),
     fault(RealFault::divisionByZero)},
    {"0 / -5 makes no negative zero", realOf(false, 0, 0x01'0203'0405), Op::divide, integerToReal(-5), zero},
    {"largest / 0.5", largestReal(), Op::divide, powerOfTwo(-1), fault(RealFault::overflow)},
    {"largest / (1 - 2^-40)", largestReal(), Op::divide, oneMinusStep, fault(RealFault::overflow)},
    {"2^100 / 2^-27", powerOfTwo(100), Op::divide, powerOfTwo(-27), fault(RealFault::overflow)},
    {"2^100 / 2^-26", powerOfTwo(100), Op::divide, powerOfTwo(-26), hexOf(powerOfTwo(126))},
    {"smallest / 2", smallestReal(), Op::divide, integerToReal(2), zero},
    {"smallest / 1", smallestReal(), Op::divide, one, hexOf(smallestReal())},
    {"1 / largest", one, Op::divide, largestReal(), hexOf(realOf(false, 2, 1))},
    {"2^-100 / 2^28", powerOfTwo(-100), Op::divide, powerOfTwo(28), hexOf(powerOfTwo(-128))},
    {"2^-100 / 2^29", powerOfTwo(-100), Op::divide, powerOfTwo(29), zero},
};

TEST(RealArithmetic, BoundaryCasesGiveTheWorkedOutResults) {
  for (const ArithmeticCase& c : cases) {
    EXPECT_EQ(describe(outcomeOf(c)), c.expected)
        << c.what << ": " << hexOf(c.a) << ' ' << static_cast<char>(c.op) << ' ' << hexOf(c.b);
  }
}

}  // namespace
