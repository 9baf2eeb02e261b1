// Addition and subtraction of Reals.
//
// Operands of equal sign are added exactly and rounded. For different signs
// the operand with the smaller exponent is aligned in a register that keeps
// only 8 bits below the other operand's last significand bit; whatever is
// shifted out further down is lost before the subtraction, so the rounded
// difference can come out one unit of the last bit larger in magnitude than
// the correctly rounded one.
#pragma once

#include <bit>
#include <source_location>

#include "runtime/real_parts.h"
#include "runtime/real_type.h"

namespace real_parts {

// An addend this many binary places below the other cannot reach its
// rounding bit.
inline constexpr int negligibleExponentGap = 41;

// The significands are added where the word holds them, the leading 1 put
// in place of the sign at bit 47 and the exponent byte cleared: that byte is
// then exactly the 8 bits kept below the larger operand's last significand
// bit, the right shift that aligns the smaller operand drops whatever falls
// further down, and the bits above 47 take the carry of an equal-sign sum.
// For equal signs the larger operand has only zeros in that byte, so the
// dropped bits could never have carried upwards.
inline constexpr std::uint64_t packedLead = std::uint64_t{1} << signBit;
inline constexpr std::uint64_t packedFraction = fractionMask << 8;
inline constexpr int packedLeadingZeros = 63 - signBit;

constexpr std::uint64_t packedSignificandOf(RealWord x) {
  return (x & packedFraction) | packedLead;
}

// The magnitude as one unsigned key, the exponent above the fraction: the
// shift drops the sign and the spare bits, the rotation brings the exponent
// to the top.
constexpr std::uint64_t magnitudeKey(RealWord x) { return std::rotr(x << 17, 25); }

// Written without branches on the signs or on which operand is larger: with
// varied operands those branches are mispredicted half the time, and a
// misprediction costs more than all of the arithmetic here.
// a and b may carry anything in bits 48..63: every path masks them out.
constexpr OutcomeWord add(std::uint64_t a, std::uint64_t b) {
  // Exchanged through a mask, which the compiler cannot turn into a branch,
  // so that the larger magnitude comes first; a zero comes second.
  const std::uint64_t differences = a ^ b;
  const std::uint64_t exchange =
      differences & -static_cast<std::uint64_t>(magnitudeKey(a) < magnitudeKey(b));
  const RealWord larger = a ^ exchange;
  const RealWord smaller = b ^ exchange;
  // The low byte of the difference of the words: the exponent of the larger
  // is not below the other, so nothing is borrowed from above.
  const int gap = static_cast<std::uint8_t>(larger - smaller);
  if (isZero(smaller) || gap >= negligibleExponentGap) [[unlikely]] {
    return isZero(larger) ? zeroWord : larger & realWordMask;
  }
  const std::uint64_t big = packedSignificandOf(larger);
  const std::uint64_t aligned = packedSignificandOf(smaller) >> gap;
  // All ones for different signs: then the sum below is big - aligned, which
  // the order of the operands keeps from going below zero.
  const auto negate =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(differences << (63 - signBit)) >> 63);
  const std::uint64_t sum = big + ((aligned ^ negate) - negate);
  if (sum == 0) [[unlikely]] {
    return zeroWord;
  }
  const int leadingZeros = std::countl_zero(sum);
  return roundAndPack(larger & signMask, exponentOf(larger) + packedLeadingZeros - leadingZeros,
                      sum << leadingZeros);
}

constexpr OutcomeWord subtract(std::uint64_t a, std::uint64_t b) {
  return add(a, b ^ signMask);
}

}  // namespace real_parts

inline RealOutcome tryRealAdd(Real a, Real b) {
  return real_parts::outcomeOf(real_parts::add(real_parts::storedWord(a), real_parts::storedWord(b)));
}

inline RealOutcome tryRealSubtract(Real a, Real b) {
  return real_parts::outcomeOf(
      real_parts::subtract(real_parts::storedWord(a), real_parts::storedWord(b)));
}

inline Real realAdd(Real a, Real b, std::source_location where = std::source_location::current()) {
  return real_parts::valueOrStop(
      real_parts::add(real_parts::storedWord(a), real_parts::storedWord(b)), where);
}

inline Real realSubtract(Real a, Real b,
                         std::source_location where = std::source_location::current()) {
  return real_parts::valueOrStop(
      real_parts::subtract(real_parts::storedWord(a), real_parts::storedWord(b)), where);
}
