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

// The sum is formed with the leading 1 one place below the working lead, so
// that the carry of an equal-sign sum still fits; the alignment register's 8
// bits below the last significand bit then end at bit 15. The mask is applied
// to equal-sign sums too, where it changes nothing: the larger operand has
// only zeros there, so those bits can never carry upwards.
inline constexpr std::uint64_t alignedBitsKept = ~((roundingBit >> 8) - 1);

// The magnitude as one unsigned key, the exponent above the fraction: the
// shift drops the sign and the spare bits, the rotation brings the exponent
// to the top.
constexpr std::uint64_t magnitudeKey(RealWord x) { return std::rotr(x << 17, 25); }

// Written without branches on the signs or on which operand is larger: with
// varied operands those branches are mispredicted half the time, and a
// misprediction costs more than all of the arithmetic here.
constexpr OutcomeWord add(RealWord a, RealWord b) {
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
    return isZero(larger) ? zeroWord : larger;
  }
  const std::uint64_t big = workingSignificandOf(larger) >> 1;
  const std::uint64_t aligned = ((workingSignificandOf(smaller) >> 1) >> gap) & alignedBitsKept;
  // All ones for different signs: then the sum below is big - aligned, which
  // the order of the operands keeps from going below zero.
  const auto negate =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(differences << (63 - signBit)) >> 63);
  const std::uint64_t sum = big + ((aligned ^ negate) - negate);
  if (sum == 0) [[unlikely]] {
    return zeroWord;
  }
  const int leadingZeros = std::countl_zero(sum);
  return roundAndPack(larger & signMask, exponentOf(larger) + 1 - leadingZeros,
                      sum << leadingZeros);
}

constexpr OutcomeWord subtract(RealWord a, RealWord b) {
  return add(a, b ^ signMask);
}

}  // namespace real_parts

inline RealOutcome tryRealAdd(Real a, Real b) {
  return real_parts::outcomeOf(real_parts::add(real_parts::realWord(a), real_parts::realWord(b)));
}

inline RealOutcome tryRealSubtract(Real a, Real b) {
  return real_parts::outcomeOf(
      real_parts::subtract(real_parts::realWord(a), real_parts::realWord(b)));
}

inline Real realAdd(Real a, Real b, std::source_location where = std::source_location::current()) {
  return real_parts::valueOrStop(
      real_parts::add(real_parts::realWord(a), real_parts::realWord(b)), where);
}

inline Real realSubtract(Real a, Real b,
                         std::source_location where = std::source_location::current()) {
  return real_parts::valueOrStop(
      real_parts::subtract(real_parts::realWord(a), real_parts::realWord(b)), where);
}
