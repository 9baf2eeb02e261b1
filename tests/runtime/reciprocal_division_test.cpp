/*
 * Compares quotientOf, which works from a prepared reciprocal, with a plain 128-bit division of
 * high * 2^64 by the divisor, first at chosen edges and then for random operands.
 */
#include "runtime/reciprocal_division.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

using u128 = unsigned __int128;

// The quotient fits 64 bits while high < divisor; with the two equal it would be 2^64 and the cast
// would give 0.
std::uint64_t dividedDirectly(std::uint64_t high, std::uint64_t divisor) {
  return static_cast<std::uint64_t>((u128{high} << 64) / divisor);
}

TEST(ReciprocalDivision, QuotientEqualsTheHardwareDivisionAtTheEdges) {
  constexpr std::uint64_t top = std::uint64_t{1} << 63;
  const std::uint64_t divisors[] = {top, top + 1, ~std::uint64_t{0}, 0xA000'0000'0000'0000,
                                    0xC9F2'C9CD'0467'4EDF};
  for (const std::uint64_t divisor : divisors) {
    const Reciprocal reciprocal = reciprocalOf(divisor);
    for (const std::uint64_t high : {std::uint64_t{0}, std::uint64_t{1}, top - 1, top,
                                     divisor / 2, divisor - 2, divisor - 1}) {
      // The shared list of highs does not suit all divisors: for divisor top, the high top is
      // skipped and top - 1 stays.
      if (high >= divisor) {
        continue;
      }
      EXPECT_EQ(quotientOf(high, reciprocal), dividedDirectly(high, divisor))
          << std::hex << high << " / " << divisor;
    }
  }
}

TEST(ReciprocalDivision, QuotientEqualsTheHardwareDivisionForRandomOperands) {
  std::mt19937_64 random(5);
  for (int i = 0; i < 100000; ++i) {
    // Setting bit 63 keeps the divisor normalized, and the remainder below keeps high under it.
    const std::uint64_t divisor = random() | (std::uint64_t{1} << 63);
    const std::uint64_t high = random() % divisor;
    ASSERT_EQ(quotientOf(high, reciprocalOf(divisor)), dividedDirectly(high, divisor))
        << std::hex << high << " / " << divisor;
  }
}

}  // namespace
