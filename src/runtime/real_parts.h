// Internal to the Real arithmetic: taking a Real apart, and the one place
// where a working result is rounded, checked for range and packed again.
//
// The operations work on a Real as one 48-bit word (byte 0 lowest) rather
// than on its bytes: the compiler then keeps every value in registers, where
// going through memory byte by byte costs more than the arithmetic itself.
// Their result is an OutcomeWord: the six result bytes in bits 0..47 and the
// fault code in bits 48..55, turned into a RealOutcome or a stop only at the
// very end.
//
// Every result is handed to roundAndPack as a 64-bit working significand
// whose leading 1 sits at bit 62. The bits below the 40 kept ones only need to
// be the exact result truncated: rounding a half away from zero looks at the
// first dropped bit alone, so no sticky bit is ever needed.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <source_location>

#include "runtime/real.h"

namespace real_parts {

using RealWord = std::uint64_t;
using OutcomeWord = std::uint64_t;

inline constexpr int significandBits = 40;
inline constexpr std::uint64_t hiddenBit = std::uint64_t{1} << (significandBits - 1);
inline constexpr std::uint64_t fractionMask = hiddenBit - 1;
inline constexpr int exponentBias = 129;
inline constexpr int largestExponent = 255;
inline constexpr int signBit = 47;
inline constexpr int faultShift = 48;
inline constexpr RealWord realWordMask = (std::uint64_t{1} << faultShift) - 1;

// The working significand: leading 1 at bit 62, so a rounding carry still
// fits below bit 63. The kept 40 bits are 62..23, the rounding bit is 22.
inline constexpr int workingLeadBit = 62;
inline constexpr int workingShift = workingLeadBit - (significandBits - 1);

constexpr RealWord realWord(Real x) {
  if constexpr (std::endian::native == std::endian::little) {
    return std::bit_cast<std::uint64_t>(x) & realWordMask;
  } else {
    RealWord word = 0;
    for (std::size_t i = 0; i < x.bytes.size(); ++i) {
      word |= std::uint64_t{x.bytes[i]} << (8 * i);
    }
    return word;
  }
}

// Bits above 47 are ignored.
constexpr Real realFromWord(std::uint64_t word) {
  if constexpr (std::endian::native == std::endian::little) {
    return std::bit_cast<Real>(word & realWordMask);
  } else {
    Real x;
    for (std::size_t i = 0; i < x.bytes.size(); ++i) {
      x.bytes[i] = static_cast<std::uint8_t>(word >> (8 * i));
    }
    return x;
  }
}

constexpr int exponentOf(RealWord x) { return static_cast<int>(x & 0xFF); }
constexpr bool isZero(RealWord x) { return exponentOf(x) == 0; }
constexpr bool signOf(RealWord x) { return ((x >> signBit) & 1) != 0; }
constexpr std::uint64_t fractionOf(RealWord x) { return (x >> 8) & fractionMask; }
constexpr std::uint64_t significandOf(RealWord x) { return fractionOf(x) | hiddenBit; }
constexpr RealWord withSign(RealWord x, bool negative) {
  return (x & ~(std::uint64_t{1} << signBit)) | (std::uint64_t{negative} << signBit);
}

// The same accessors on a Real, for code outside the arithmetic.
constexpr bool realSignBit(Real x) { return signOf(realWord(x)); }
constexpr std::uint64_t realFraction(Real x) { return fractionOf(realWord(x)); }
constexpr std::uint64_t realSignificand(Real x) { return significandOf(realWord(x)); }
constexpr Real withSignBit(Real x, bool negative) {
  return realFromWord(withSign(realWord(x), negative));
}

// significand holds the leading 1 at bit 39; exponent is already in 1..255.
constexpr RealWord packWord(bool negative, int exponent, std::uint64_t significand) {
  return static_cast<std::uint64_t>(exponent) | ((significand & fractionMask) << 8) |
         (std::uint64_t{negative} << signBit);
}

constexpr OutcomeWord zeroWord = 0;
constexpr OutcomeWord faultWord(RealFault fault) {
  return std::uint64_t{static_cast<std::uint8_t>(fault)} << faultShift;
}
constexpr RealFault faultOf(OutcomeWord outcome) {
  return static_cast<RealFault>(outcome >> faultShift);
}

// Rounds a working significand (leading 1 at bit 62) of the value
// significand / 2^62 * 2^(exponent - 129) to 40 bits, a half going away from
// zero, then decides the range on the rounded exponent: 0 or below is zero,
// above 255 is the overflow fault.
constexpr OutcomeWord roundAndPack(bool negative, int exponent, std::uint64_t significand) {
  significand += std::uint64_t{1} << (workingShift - 1);
  const int carry = static_cast<int>(significand >> (workingLeadBit + 1));
  significand >>= carry;
  exponent += carry;
  if (exponent <= 0) {
    return zeroWord;
  }
  if (exponent > largestExponent) {
    return faultWord(RealFault::overflow);
  }
  return packWord(negative, exponent, significand >> workingShift);
}

inline RealOutcome outcomeOf(OutcomeWord outcome) {
  return {realFromWord(outcome), faultOf(outcome)};
}

// Ends the run with the fault's run-time error at where.
[[noreturn]] void stopForFault(RealFault fault, std::source_location where);

inline Real valueOrStop(OutcomeWord outcome, std::source_location where) {
  if (faultOf(outcome) != RealFault::none) {
    stopForFault(faultOf(outcome), where);
  }
  return realFromWord(outcome);
}

}  // namespace real_parts
