// Division of Reals: the quotient of the significands, carried to well past
// the rounding bit and truncated there, which is all rounding a half away
// from zero needs.
#include "runtime/real.h"
#include "runtime/real_parts.h"

using namespace real_parts;

RealOutcome tryRealDivide(Real a, Real b) {
  if (realIsZero(b)) {
    return {Real{}, RealFault::divisionByZero};
  }
  if (realIsZero(a)) {
    return zeroOutcome();
  }
  const std::uint64_t dividend = realSignificand(a);
  const std::uint64_t divisor = realSignificand(b);
  // The quotient of the significands lies in (1/2, 2); scale the dividend so
  // that the integer quotient has its leading 1 at the working lead bit.
  const bool belowOne = dividend < divisor;
  const int scale = workingLeadBit + (belowOne ? 1 : 0);
  const auto quotient =
      static_cast<std::uint64_t>((static_cast<unsigned __int128>(dividend) << scale) / divisor);
  const int exponent = realExponent(a) - realExponent(b) + exponentBias - (belowOne ? 1 : 0);
  return roundAndPackReal(realSignBit(a) != realSignBit(b), exponent, quotient);
}
