// Addition and subtraction of Reals.
//
// Operands of equal sign are added exactly and rounded. For different signs
// the operand with the smaller exponent is aligned in a register that keeps
// only 8 bits below the other operand's last significand bit; whatever is
// shifted out further down is lost before the subtraction, so the rounded
// difference can come out one unit of the last bit larger in magnitude than
// the correctly rounded one.
#include <bit>

#include "runtime/real.h"
#include "runtime/real_parts.h"

namespace {

using namespace real_parts;

// An addend this many binary places below the other cannot reach its
// rounding bit.
constexpr int negligibleExponentGap = 41;
// The alignment register's bits below the larger operand's last bit.
constexpr int keptBitsBelow = 8;
constexpr std::uint64_t droppedBelowKeptBits =
    (std::uint64_t{1} << (workingShift - keptBitsBelow)) - 1;

// Written without branches on the signs or on which operand is larger: with
// varied operands those branches are mispredicted half the time, and a
// misprediction costs more than all of the arithmetic here.
[[gnu::always_inline]] inline OutcomeWord add(RealWord a, RealWord b) {
  if (isZero(a) || isZero(b)) {
    const RealWord other = isZero(a) ? b : a;
    return isZero(other) ? zeroWord : other;
  }
  // Exchanged through a mask, which the compiler cannot turn into a branch.
  const std::uint64_t exchange =
      (a ^ b) & -static_cast<std::uint64_t>(exponentOf(a) < exponentOf(b));
  const RealWord larger = a ^ exchange;
  const RealWord smaller = b ^ exchange;
  const int gap = exponentOf(larger) - exponentOf(smaller);
  if (gap >= negligibleExponentGap) {
    return larger;
  }
  const bool differentSigns = signOf(larger) != signOf(smaller);
  const std::uint64_t big = significandOf(larger) << workingShift;
  const std::uint64_t aligned = ((significandOf(smaller) << workingShift) >> gap) &
                                (differentSigns ? ~droppedBelowKeptBits : ~std::uint64_t{0});
  // All ones for different signs: then the sum below is big - aligned.
  const std::uint64_t negate = -static_cast<std::uint64_t>(differentSigns);
  std::uint64_t sum = big + ((aligned ^ negate) - negate);
  // With equal exponents the second magnitude can be the larger one.
  const bool turned = differentSigns && aligned > big;
  sum = turned ? -sum : sum;
  if (sum == 0) {
    return zeroWord;
  }
  // Move the leading 1 to bit 62: one place down after a carry into bit 63,
  // or up after a cancellation. The bit lost in the first case lies far
  // below the rounding bit.
  const int leadingZeros = std::countl_zero(sum);
  return roundAndPack(signOf(larger) != turned, exponentOf(larger) + 1 - leadingZeros,
                      (sum << leadingZeros) >> 1);
}

[[gnu::always_inline]] inline OutcomeWord subtract(RealWord a, RealWord b) {
  return add(a, withSign(b, !signOf(b)));
}

}  // namespace

RealOutcome tryRealAdd(Real a, Real b) { return outcomeOf(add(realWord(a), realWord(b))); }

RealOutcome tryRealSubtract(Real a, Real b) {
  return outcomeOf(subtract(realWord(a), realWord(b)));
}

Real realAdd(Real a, Real b, std::source_location where) {
  return valueOrStop(add(realWord(a), realWord(b)), where);
}

Real realSubtract(Real a, Real b, std::source_location where) {
  return valueOrStop(subtract(realWord(a), realWord(b)), where);
}
