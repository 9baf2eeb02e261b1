// Division of Reals: the quotient of the significands, carried to well past
// the rounding bit and truncated there, which is all rounding a half away
// from zero needs.
#include "runtime/real.h"
#include "runtime/real_parts.h"

namespace {

using namespace real_parts;

[[gnu::always_inline]] inline OutcomeWord divide(RealWord a, RealWord b) {
  if (isZero(b)) {
    return faultWord(RealFault::divisionByZero);
  }
  if (isZero(a)) {
    return zeroWord;
  }
  const std::uint64_t dividend = significandOf(a);
  const std::uint64_t divisor = significandOf(b);
  // The quotient of the significands lies in (1/2, 2); scale the dividend so
  // that the integer quotient has its leading 1 at the working lead bit.
  const int belowOne = dividend < divisor ? 1 : 0;
  const int scale = workingLeadBit + belowOne;
  const auto quotient =
      static_cast<std::uint64_t>((static_cast<unsigned __int128>(dividend) << scale) / divisor);
  const int exponent = exponentOf(a) - exponentOf(b) + exponentBias - belowOne;
  return roundAndPack(signOf(a) != signOf(b), exponent, quotient);
}

}  // namespace

RealOutcome tryRealDivide(Real a, Real b) { return outcomeOf(divide(realWord(a), realWord(b))); }

Real realDivide(Real a, Real b, std::source_location where) {
  return valueOrStop(divide(realWord(a), realWord(b)), where);
}
