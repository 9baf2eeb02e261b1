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

#include "runtime/real_parts.h"
#include "runtime/real_type.h"
#include "runtime/source_location.h"

namespace real_parts {

// An addend this many binary places below the other cannot reach its
// rounding bit.
inline constexpr int negligibleExponentGap = 41;
// The bits kept below the larger operand's last significand bit while the
// smaller one is shifted into line with it; what falls further down is lost.
inline constexpr int alignmentBits = 8;
// Where the larger operand's leading 1 stands once both are aligned.
inline constexpr int alignedLeadBit = significandBits - 1 + alignmentBits;

// The magnitude as one number that orders like it: the exponent above the
// fraction. Signs and the bits above a Real's 48 play no part.
constexpr std::uint64_t magnitudeOf(RealWord x) {
  return (std::uint64_t{static_cast<std::uint32_t>(exponentOf(x))} << significandBits) | fractionOf(x);
}

// first when the condition holds, else second. Written with a mask rather
// than a jump: with varied operands a jump on the signs or on the order is
// mispredicted half the time, and a misprediction costs more than all of the
// arithmetic here.
constexpr std::uint64_t select(bool condition, std::uint64_t first, std::uint64_t second) {
  const std::uint64_t mask = 0 - std::uint64_t{condition};
  return second ^ ((first ^ second) & mask);
}

// The aligned sum or difference, whose leading 1 is at alignedLeadBit, one
// place above it after a carry, or anywhere below it after a cancellation, as
// a Real of the larger operand's sign and scale.
constexpr OutcomeWord packAligned(RealWord larger, std::uint64_t magnitude) {
  if (magnitude == 0) {
    return zeroWord;
  }
  const int leadingZeros = std::countl_zero(magnitude);
  return roundAndPack(larger & signMask, exponentOf(larger) + (63 - alignedLeadBit) - leadingZeros,
                      magnitude << leadingZeros);
}

// a and b may carry anything in bits 48..63: they are masked off first.
constexpr OutcomeWord add(std::uint64_t a, std::uint64_t b) {
  const bool exchange = magnitudeOf(a) < magnitudeOf(b);
  const RealWord larger = select(exchange, b, a) & realWordMask;
  const RealWord smaller = select(exchange, a, b) & realWordMask;
  const int gap = exponentOf(larger) - exponentOf(smaller);
  if (isZero(smaller) || gap >= negligibleExponentGap) [[unlikely]] {
    return isZero(larger) ? zeroWord : larger;
  }
  const std::uint64_t big = significandOf(larger) << alignmentBits;
  const std::uint64_t aligned = (significandOf(smaller) << alignmentBits) >> gap;
  // For equal signs the bits lost in the alignment could not have carried
  // into the kept ones, and the rounding looks at the first dropped bit
  // alone, so the sum rounds as the exact one does. For different signs big
  // is the larger magnitude, so the difference never goes below zero.
  const bool sameSign = signOf(larger) == signOf(smaller);
  return packAligned(larger, select(sameSign, big + aligned, big - aligned));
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
