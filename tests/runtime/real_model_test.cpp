// The arithmetic against a slow reference model that works on exact wide
// integers: every result is first formed exactly as N / D * 2^s and only then
// rounded, by plain long division, to 40 bits.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "runtime/real.h"
#include "support/real_bits.h"

namespace {

using real_bits::allFractionBits;
using real_bits::describe;
using real_bits::hexOf;
using real_bits::realOf;
using u128 = unsigned __int128;

struct Parts {
  bool negative;
  int exponent;  // 0 for zero
  std::uint64_t significand;  // with the leading 1 at bit 39
};

Parts partsOf(Real x) {
  std::uint64_t fraction = 0;
  for (int i = 5; i >= 1; --i) {
    fraction = (fraction << 8) | x.bytes[static_cast<std::size_t>(i)];
  }
  const std::uint64_t significand = (fraction & allFractionBits) | (allFractionBits + 1);
  return {(x.bytes[5] & 0x80) != 0, x.bytes[0], significand};
}

// Rounds (-1)^negative * num / den * 2^scale to a Real, a half away from zero.
RealOutcome modelRound(bool negative, u128 num, u128 den, int scale) {
  if (num == 0) {
    return {Real{}, RealFault::none};
  }
  const u128 low = u128{1} << 39;
  while (num < den * low) {  // bring num / den into [2^39, 2^40)
    num <<= 1;
    --scale;
  }
  while (num >= den * (low << 1)) {
    den <<= 1;
    ++scale;
  }
  u128 q = num / den;
  if (2 * (num % den) >= den) {
    ++q;
  }
  if (q == low << 1) {
    q = low;
    ++scale;
  }
  const int exponent = scale + 39 + 129;
  if (exponent <= 0) {
    return {Real{}, RealFault::none};
  }
  if (exponent > 255) {
    return {Real{}, RealFault::overflow};
  }
  return {realOf(negative, exponent, static_cast<std::uint64_t>(q) & allFractionBits),
          RealFault::none};
}

RealOutcome modelAdd(Real a, Real b) {
  Parts x = partsOf(a);
  Parts y = partsOf(b);
  if (x.exponent == 0 || y.exponent == 0) {
    const Real other = x.exponent == 0 ? b : a;
    return {other.bytes[0] == 0 ? Real{} : other, RealFault::none};
  }
  if (x.exponent < y.exponent) {
    std::swap(x, y);
    std::swap(a, b);
  }
  const int gap = x.exponent - y.exponent;
  if (gap >= 41) {
    return {a, RealFault::none};
  }
  // Both as integers in units of the last bit of y.
  const u128 big = u128{x.significand} << gap;
  u128 small = y.significand;
  const int scale = y.exponent - 129 - 39;
  if (x.negative == y.negative) {
    return modelRound(x.negative, big + small, 1, scale);
  }
  // Only 8 bits below the last bit of x survive the alignment of y.
  if (gap > 8) {
    small -= small % (u128{1} << (gap - 8));
  }
  if (big >= small) {
    return modelRound(x.negative, big - small, 1, scale);
  }
  return modelRound(y.negative, small - big, 1, scale);
}

RealOutcome modelSubtract(Real a, Real b) {
  b.bytes[5] ^= 0x80;
  return modelAdd(a, b);
}

RealOutcome modelMultiply(Real a, Real b) {
  const Parts x = partsOf(a);
  const Parts y = partsOf(b);
  if (x.exponent == 0 || y.exponent == 0) {
    return {Real{}, RealFault::none};
  }
  return modelRound(x.negative != y.negative, u128{x.significand} * y.significand, 1,
                    x.exponent + y.exponent - 2 * (129 + 39));
}

RealOutcome modelDivide(Real a, Real b) {
  const Parts x = partsOf(a);
  const Parts y = partsOf(b);
  if (y.exponent == 0) {
    return {Real{}, RealFault::divisionByZero};
  }
  if (x.exponent == 0) {
    return {Real{}, RealFault::none};
  }
  return modelRound(x.negative != y.negative, x.significand, y.significand,
                    x.exponent - y.exponent);
}

struct Operation {
  const char* symbol;
  RealOutcome (*actual)(Real, Real);
  RealOutcome (*model)(Real, Real);
};

const Operation operations[] = {
    {"+", tryRealAdd, modelAdd},
    {"-", tryRealSubtract, modelSubtract},
    {"*", tryRealMultiply, modelMultiply},
    {"/", tryRealDivide, modelDivide},
};

// Checks every pair, reporting the first few mismatches in hex.
void checkAgainstModel(const Operation& op, const std::vector<std::pair<Real, Real>>& pairs) {
  int mismatches = 0;
  for (const auto& [a, b] : pairs) {
    const std::string got = describe(op.actual(a, b));
    const std::string expected = describe(op.model(a, b));
    if (got != expected && ++mismatches <= 10) {
      ADD_FAILURE() << hexOf(a) << " " << op.symbol << " " << hexOf(b) << ": got " << got
                    << ", model " << expected;
    }
  }
  EXPECT_EQ(mismatches, 0) << "operation " << op.symbol << " over " << pairs.size() << " pairs";
}

std::vector<Real> boundaryValues() {
  const std::uint64_t fractions[] = {0, 1, allFractionBits, allFractionBits - 1,
                                     std::uint64_t{1} << 38};
  // Both ends of the range, and exponents 1, 8, 9, 39, 40, 41 apart around 1.
  const int exponents[] = {1, 2, 40, 41, 64, 88, 89, 90, 120, 121, 128, 129,
                           130, 137, 138, 168, 169, 170, 215, 254, 255};
  std::vector<Real> values{Real{}};
  for (const bool negative : {false, true}) {
    for (const int e : exponents) {
      for (const std::uint64_t f : fractions) {
        values.push_back(realOf(negative, e, f));
      }
    }
  }
  return values;
}

TEST(RealModel, BoundaryPatternsMatchTheModel) {
  const std::vector<Real> values = boundaryValues();
  std::vector<std::pair<Real, Real>> pairs;
  for (const Real a : values) {
    for (const Real b : values) {
      pairs.emplace_back(a, b);
    }
  }
  for (const Operation& op : operations) {
    checkAgainstModel(op, pairs);
  }
}

// Every Real is exactly a double, so the doubles' order is the model here.
TEST(RealModel, CompareAgreesWithTheOrderOfTheValues) {
  std::vector<Real> values = boundaryValues();
  values.push_back(realOf(true, 0, 0x12'3456'789A));  // zeros with stray bytes
  values.push_back(realOf(false, 0, allFractionBits));
  int mismatches = 0;
  for (const Real a : values) {
    for (const Real b : values) {
      const double x = real_bits::doubleOf(a);
      const double y = real_bits::doubleOf(b);
      const RealOrder expected = x < y   ? RealOrder::less
                                 : x > y ? RealOrder::greater
                                         : RealOrder::equal;
      if (realCompare(a, b) != expected && ++mismatches <= 10) {
        ADD_FAILURE() << hexOf(a) << " against " << hexOf(b) << ": got "
                      << static_cast<int>(realCompare(a, b)) << ", values say "
                      << static_cast<int>(expected);
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// Random operands: any exponent for multiply and divide; exponents close to
// each other for add and subtract, where the alignment is exercised.
TEST(RealModel, SeededRandomOperandsMatchTheModel) {
  std::mt19937_64 random(20240611);
  std::uniform_int_distribution<int> anyExponent(1, 255);
  std::uniform_int_distribution<int> nearGap(-44, 44);
  const auto randomReal = [&](int exponent) {
    std::uint64_t fraction = random() & allFractionBits;
    switch (random() % 8) {  // runs of zeros or ones at the bottom make ties
      case 0:
        fraction &= ~std::uint64_t{0xFFFFF};
        break;
      case 1:
        fraction |= 0xFFFFF;
        break;
      default:
        break;
    }
    return realOf((random() & 1) != 0, exponent, fraction);
  };
  std::vector<std::pair<Real, Real>> wide;
  std::vector<std::pair<Real, Real>> near;
  for (int i = 0; i < 100000; ++i) {
    wide.emplace_back(randomReal(anyExponent(random)), randomReal(anyExponent(random)));
    const int e = anyExponent(random);
    near.emplace_back(randomReal(e), randomReal(std::clamp(e + nearGap(random), 1, 255)));
  }
  for (const Operation& op : operations) {
    checkAgainstModel(op, wide);
    checkAgainstModel(op, near);
  }
}

}  // namespace
