// Addition and subtraction of Reals.
//
// Operands of equal sign are added exactly and rounded. For different signs
// the operand with the smaller exponent is aligned in a register that keeps
// only 8 bits below the other operand's last significand bit; whatever is
// shifted out further down is lost before the subtraction, so the rounded
// difference can come out one unit of the last bit larger in magnitude than
// the correctly rounded one.
#include <bit>
#include <utility>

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

RealOutcome addMagnitudes(bool negative, int exponent, std::uint64_t larger,
                          std::uint64_t aligned) {
  std::uint64_t sum = larger + aligned;
  if ((sum >> (workingLeadBit + 1)) != 0) {
    sum >>= 1;  // the dropped bit lies far below the rounding bit
    ++exponent;
  }
  return roundAndPackReal(negative, exponent, sum);
}

RealOutcome subtractMagnitudes(bool negative, int exponent, std::uint64_t larger,
                               std::uint64_t aligned) {
  aligned &= ~droppedBelowKeptBits;
  if (aligned > larger) {  // only possible for equal exponents
    std::swap(larger, aligned);
    negative = !negative;
  }
  const std::uint64_t difference = larger - aligned;
  if (difference == 0) {
    return zeroOutcome();
  }
  const int shift = std::countl_zero(difference) - (63 - workingLeadBit);
  return roundAndPackReal(negative, exponent - shift, difference << shift);
}

}  // namespace

RealOutcome tryRealAdd(Real a, Real b) {
  if (realIsZero(a) || realIsZero(b)) {
    const Real other = realIsZero(a) ? b : a;
    return realIsZero(other) ? zeroOutcome() : RealOutcome{other, RealFault::none};
  }
  if (realExponent(a) < realExponent(b)) {
    std::swap(a, b);
  }
  const int gap = realExponent(a) - realExponent(b);
  if (gap >= negligibleExponentGap) {
    return {a, RealFault::none};
  }
  const std::uint64_t larger = realSignificand(a) << workingShift;
  const std::uint64_t aligned = (realSignificand(b) << workingShift) >> gap;
  if (realSignBit(a) == realSignBit(b)) {
    return addMagnitudes(realSignBit(a), realExponent(a), larger, aligned);
  }
  return subtractMagnitudes(realSignBit(a), realExponent(a), larger, aligned);
}

RealOutcome tryRealSubtract(Real a, Real b) {
  return tryRealAdd(a, real_parts::withSignBit(b, !real_parts::realSignBit(b)));
}
