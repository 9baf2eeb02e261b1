#include "runtime/real_scaling.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "support/real_bits.h"
#include "support/real_values.h"

namespace {

using u128 = unsigned __int128;

// 10^n for n from 0 to 38 as the conversions use it: 1 scaled by the power,
// which is exact, so it is the power itself.
Real powerOfTen(int n) { return scaleByPowerOfTen(integerToReal(1), n).value(); }

struct ExactPower {
  int exponent;               // E
  std::uint64_t significand;  // 40 bits with the leading 1
};

// The Real nearest to 10^n, from the exact integer: its top 40 bits, rounded
// on the first dropped bit. (No power up to 10^38 lies exactly halfway
// between two Reals, so that is the nearest one.)
ExactPower nearestToPowerOfTen(int n) {
  u128 power = 1;
  for (int i = 0; i < n; ++i) {
    power *= 10;
  }
  int bits = 0;
  for (u128 p = power; p != 0; p >>= 1) {
    ++bits;
  }
  if (bits <= 40) {
    return {128 + bits, static_cast<std::uint64_t>(power << (40 - bits))};
  }
  const int dropped = bits - 40;
  auto significand = static_cast<std::uint64_t>(power >> dropped);
  if (((power >> (dropped - 1)) & 1) != 0) {
    ++significand;
  }
  if (significand >> 40 != 0) {
    return {129 + bits, significand >> 1};
  }
  return {128 + bits, significand};
}

// Distance in units of the last bit, for two Reals of one exponent.
long unitsApart(Real x, ExactPower nearest) {
  EXPECT_EQ(x.bytes[0], nearest.exponent);
  EXPECT_EQ(x.bytes[5] & 0x80, 0);
  return static_cast<long>(significandOf(x)) - static_cast<long>(nearest.significand);
}

TEST(RealScaling, TheTableHoldsTheRealNearestToEachFourthPower) {
  for (int q = 0; q < 10; ++q) {
    SCOPED_TRACE(q);
    EXPECT_EQ(unitsApart(tenToTheFourths[static_cast<std::size_t>(q)], nearestToPowerOfTen(4 * q)), 0);
  }
}

TEST(RealScaling, PowersOfTenAreNearestExceptTheThreeBuiltOneUnitOff) {
  for (int n = 0; n <= largestPowerOfTen; ++n) {
    SCOPED_TRACE(n);
    const long off = unitsApart(powerOfTen(n), nearestToPowerOfTen(n));
    if (n == 22 || n == 30 || n == 35) {
      EXPECT_EQ(std::abs(off), 1);
    } else {
      EXPECT_EQ(off, 0);
    }
  }
}

TEST(RealScaling, TimesTenTakesTheMagnitudeAndReportsOverflow) {
  EXPECT_EQ(timesTen(Real{}), Real{});
  EXPECT_EQ(timesTen(realFromText("-1.5")), integerToReal(15));
  EXPECT_EQ(timesTen(powerOfTen(37)), powerOfTen(38));
  EXPECT_EQ(timesTen(real_bits::largestReal()), std::nullopt);
}

struct ScaleCase {
  const char* value;
  int n;
  std::optional<double> expected;  // nothing: the scaling fails
};

const ScaleCase scaleCases[] = {
    {"7", 0, 7.0},
    {"3", 4, 30000.0},
    {"1", 38, 1e38},
    {"1.7", 38, 1.7e38},
    {"2", 38, std::nullopt},     // above the largest Real
    {"1", 39, std::nullopt},     // outside the range of the table
    {"1", -39, std::nullopt},
    {"-250", -2, -2.5},
    {"1", -38, 1e-38},
    {"0.001", -38, 0.0},         // too small: zero, not a failure
    {"0", 38, 0.0},
};

TEST(RealScaling, ScalesByPowersOfTenWithinTheirRange) {
  for (const auto& c : scaleCases) {
    SCOPED_TRACE(std::string(c.value) + " scaled by " + std::to_string(c.n));
    const auto scaled = scaleByPowerOfTen(realFromText(c.value), c.n);
    ASSERT_EQ(scaled.has_value(), c.expected.has_value());
    if (scaled) {
      EXPECT_NEAR(real_bits::doubleOf(*scaled), *c.expected, std::abs(*c.expected) * 0x1p-39);
    }
  }
}

// The divisions by a power of ten take their own way to the quotient of the
// significands; every result must be the one the general division gives.
TEST(RealScaling, DividingByAPowerIsExactlyTheGeneralDivision) {
  std::mt19937_64 random(11);
  std::vector<Real> values = {real_bits::largestReal(), real_bits::smallestReal(true),
                              integerToReal(1), integerToReal(-99995)};
  for (int i = 0; i < 2000; ++i) {
    values.push_back(real_bits::realOf((random() & 1) != 0, 1 + static_cast<int>(random() % 255),
                                       random() & real_bits::allFractionBits));
  }
  for (int n = 1; n <= largestPowerOfTen; ++n) {
    for (const Real x : values) {
      const RealOutcome general = tryRealDivide(x, powerOfTen(n));
      ASSERT_EQ(scaleByPowerOfTen(x, -n), general.value)
          << real_bits::hexOf(x) << " / 10^" << n;
    }
  }
}

}  // namespace
