// Division by a fixed divisor through its reciprocal, worked out once: two
// multiplications and a correction in place of a hardware division, whose
// latency would dominate a text conversion that divides by a power of ten.
//
// The quotient is exact, the same as that of the division itself: the
// reciprocal gives an estimate at most two below, which the remainder puts
// right (the method of Moeller and Granlund for division by invariant
// integers).
#pragma once

#include <cstdint>

// A divisor with its top bit set, and floor((2^128 - 1) / divisor) - 2^64.
struct Reciprocal {
  std::uint64_t divisor = 0;
  std::uint64_t inverse = 0;
};

constexpr Reciprocal reciprocalOf(std::uint64_t divisor) {
  return {divisor, static_cast<std::uint64_t>(~static_cast<unsigned __int128>(0) / divisor)};
}

// floor(high * 2^64 / divisor), for high below the divisor.
constexpr std::uint64_t quotientOf(std::uint64_t high, const Reciprocal& reciprocal) {
  const unsigned __int128 estimate =
      static_cast<unsigned __int128>(reciprocal.inverse) * high + (static_cast<unsigned __int128>(high) << 64);
  auto quotient = static_cast<std::uint64_t>(estimate >> 64) + 1;
  std::uint64_t remainder = 0 - quotient * reciprocal.divisor;
  if (remainder > static_cast<std::uint64_t>(estimate)) {
    --quotient;
    remainder += reciprocal.divisor;
  }
  if (remainder >= reciprocal.divisor) [[unlikely]] {
    ++quotient;
  }
  return quotient;
}
