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
// whose leading 1 sits at bit 63. The bits below the 40 kept ones only need to
// be the exact result truncated: rounding a half away from zero looks at the
// first dropped bit alone, so no sticky bit is ever needed.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "runtime/real_type.h"
#include "runtime/source_location.h"

namespace real_parts {

using RealWord = std::uint64_t;
using OutcomeWord = std::uint64_t;

inline constexpr int significandBits = 40;
inline constexpr std::uint64_t hiddenBit = std::uint64_t{1} << (significandBits - 1);
inline constexpr std::uint64_t fractionMask = hiddenBit - 1;
inline constexpr int exponentBias = 129;
inline constexpr int largestExponent = 255;
inline constexpr int signBit = 47;
inline constexpr std::uint64_t signMask = std::uint64_t{1} << signBit;
inline constexpr int faultShift = 48;
inline constexpr RealWord realWordMask = (std::uint64_t{1} << faultShift) - 1;

// The working significand: leading 1 at bit 63, so the kept 40 bits are
// 63..24 and the rounding bit is 23.
inline constexpr int workingShift = 64 - significandBits;
inline constexpr std::uint64_t workingLead = std::uint64_t{1} << 63;
inline constexpr std::uint64_t roundingBit = std::uint64_t{1} << (workingShift - 1);

// The six bytes in bits 0..47 and whatever the spare bytes hold above, for
// an operation that never lets bits above 47 reach its result. Loaded with
// memcpy outside constant evaluation: the bit cast of the struct makes the
// compiler keep a copy of every operand on the stack.
constexpr std::uint64_t storedWord(Real x) {
  if constexpr (std::endian::native == std::endian::little) {
    if (!std::is_constant_evaluated()) {
      std::uint64_t word;
      std::memcpy(&word, &x, sizeof word);
      return word;
    }
    return __builtin_bit_cast(std::uint64_t, x);
  } else {
    RealWord word = 0;
    for (std::size_t i = 0; i < x.bytes.size(); ++i) {
      word |= std::uint64_t{x.bytes[i]} << (8 * i);
    }
    return word;
  }
}

constexpr RealWord realWord(Real x) { return storedWord(x) & realWordMask; }

// Bits above 47 are ignored.
constexpr Real realFromWord(std::uint64_t word) {
  if constexpr (std::endian::native == std::endian::little) {
    if (!std::is_constant_evaluated()) {
      Real x;
      word &= realWordMask;
      std::memcpy(static_cast<void*>(&x), &word, sizeof word);
      return x;
    }
    return __builtin_bit_cast(Real, word & realWordMask);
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

// The significand of a nonzero x as a working significand. The fraction is
// moved up in one shift; the sign bit lands on bit 63, which the leading 1
// overwrites, and the exponent below bit 24 is cleared.
constexpr std::uint64_t workingSignificandOf(RealWord x) {
  return ((x << (workingShift - 8)) | workingLead) & ~(roundingBit * 2 - 1);
}

// The same accessors on a Real, for code outside the arithmetic.
constexpr bool realSignBit(Real x) { return signOf(realWord(x)); }
constexpr std::uint64_t realSignificand(Real x) { return significandOf(realWord(x)); }
constexpr Real withSignBit(Real x, bool negative) {
  return realFromWord(withSign(realWord(x), negative));
}

// significand holds the leading 1 at bit 39; exponent is already in 1..255.
constexpr RealWord packWord(bool negative, int exponent, std::uint64_t significand) {
  return static_cast<std::uint64_t>(exponent) | ((significand & fractionMask) << 8) |
         (std::uint64_t{negative} << signBit);
}

// A magnitude below 2^40 as a Real: every such integer is one, exactly.
constexpr RealWord exactIntegerWord(bool negative, std::uint64_t magnitude) {
  if (magnitude == 0) {
    return 0;
  }
  const int bits = std::bit_width(magnitude);
  return packWord(negative, exponentBias - 1 + bits, magnitude << (significandBits - bits));
}

constexpr OutcomeWord zeroWord = 0;
constexpr OutcomeWord faultWord(RealFault fault) {
  return std::uint64_t{static_cast<std::uint8_t>(fault)} << faultShift;
}
constexpr RealFault faultOf(OutcomeWord outcome) {
  return static_cast<RealFault>(outcome >> faultShift);
}

// Rounds a working significand (leading 1 at bit 63) of the value
// significand / 2^63 * 2^(exponent - 129) to 40 bits, a half going away from
// zero, then decides the range on the rounded exponent: 0 or below is zero,
// above 255 is the overflow fault. sign is the result's sign bit in its place
// and nothing else.
constexpr OutcomeWord roundAndPack(std::uint64_t sign, int exponent, std::uint64_t significand) {
  const std::uint64_t rounded = significand + roundingBit;
  // A carry out of bit 63 comes only when all 40 kept bits were 1: they are
  // then all 0, one binary place up, and the fraction taken below is 0.
  exponent += static_cast<int>(rounded < significand);
  if (static_cast<unsigned>(exponent - 1) >= largestExponent) [[unlikely]] {
    return exponent <= 0 ? zeroWord : faultWord(RealFault::overflow);
  }
  return std::uint64_t{static_cast<std::uint32_t>(exponent)} |
         ((rounded >> (workingShift - 8)) & (fractionMask << 8)) |
         sign;
}

inline RealOutcome outcomeOf(OutcomeWord outcome) {
  return {realFromWord(outcome), faultOf(outcome)};
}

// Ends the run with the fault's run-time error at where.
[[noreturn]] void stopForFault(RealFault fault, std::source_location where);

inline Real valueOrStop(OutcomeWord outcome, std::source_location where) {
  if (faultOf(outcome) != RealFault::none) [[unlikely]] {
    stopForFault(faultOf(outcome), where);
  }
  return realFromWord(outcome);
}

}  // namespace real_parts
