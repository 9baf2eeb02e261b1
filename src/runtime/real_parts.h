// Internal to the Real arithmetic: taking a Real apart, and the one place
// where a working result is rounded, checked for range and packed again.
//
// Every operation works on its operands' 40-bit significands (the hidden
// leading 1 made explicit) and hands its result to roundAndPackReal as a
// 64-bit working significand whose leading 1 sits at bit 62. The bits below
// the 40 kept ones only need to be the exact result truncated: rounding a
// half away from zero looks at the first dropped bit alone, so no sticky bit
// is ever needed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/real.h"

namespace real_parts {

inline constexpr int significandBits = 40;
inline constexpr std::uint64_t hiddenBit = std::uint64_t{1} << (significandBits - 1);
inline constexpr std::uint64_t fractionMask = hiddenBit - 1;
inline constexpr int exponentBias = 129;
inline constexpr int largestExponent = 255;

// The working significand: leading 1 at bit 62, so a rounding carry still
// fits below bit 63. The kept 40 bits are 62..23, the rounding bit is 22.
inline constexpr int workingLeadBit = 62;
inline constexpr int workingShift = workingLeadBit - (significandBits - 1);

// The six bytes as one little-endian 48-bit word.
constexpr std::uint64_t realWord(Real x) {
  std::uint64_t word = 0;
  for (int i = 5; i >= 0; --i) {
    word = (word << 8) | x.bytes[static_cast<std::size_t>(i)];
  }
  return word;
}

constexpr Real realFromWord(std::uint64_t word) {
  Real x;
  for (std::size_t i = 0; i < 6; ++i) {
    x.bytes[i] = static_cast<std::uint8_t>(word >> (8 * i));
  }
  return x;
}

constexpr bool realSignBit(Real x) { return (x.bytes[5] & 0x80) != 0; }
constexpr std::uint64_t realFraction(Real x) { return (realWord(x) >> 8) & fractionMask; }
constexpr std::uint64_t realSignificand(Real x) { return realFraction(x) | hiddenBit; }

constexpr Real withSignBit(Real x, bool negative) {
  x.bytes[5] = static_cast<std::uint8_t>((x.bytes[5] & 0x7F) | (negative ? 0x80 : 0));
  return x;
}

// significand holds the leading 1 at bit 39; exponent is already in 1..255.
constexpr Real packReal(bool negative, int exponent, std::uint64_t significand) {
  const std::uint64_t sign = negative ? std::uint64_t{1} << 47 : 0;
  return realFromWord(static_cast<std::uint64_t>(exponent) | ((significand & fractionMask) << 8) |
                      sign);
}

constexpr RealOutcome zeroOutcome() { return {Real{}, RealFault::none}; }

// Rounds a working significand (leading 1 at bit 62) of the value
// significand / 2^62 * 2^(exponent - 129) to 40 bits, a half going away from
// zero, then decides the range on the rounded exponent: 0 or below is zero,
// above 255 is the overflow fault.
constexpr RealOutcome roundAndPackReal(bool negative, int exponent, std::uint64_t significand) {
  significand += std::uint64_t{1} << (workingShift - 1);
  if ((significand >> (workingLeadBit + 1)) != 0) {
    significand >>= 1;
    ++exponent;
  }
  if (exponent <= 0) {
    return zeroOutcome();
  }
  if (exponent > largestExponent) {
    return {Real{}, RealFault::overflow};
  }
  return {packReal(negative, exponent, significand >> workingShift), RealFault::none};
}

}  // namespace real_parts
