// Division of Reals: the quotient of the significands, carried to well past
// the rounding bit and truncated there, which is all rounding a half away
// from zero needs.
#pragma once


#include "runtime/real_parts.h"
#include "runtime/real_type.h"
#include "runtime/source_location.h"

namespace real_parts {

// a / b rounded, with quotientOf(high, divisor) giving floor(high * 2^64 /
// divisor) for high below the divisor, the one step that the division by a
// known power of ten takes another way.
template <class QuotientOf>
constexpr OutcomeWord divideWith(RealWord a, RealWord b, QuotientOf quotientOf) {
  if (isZero(b)) {
    return faultWord(RealFault::divisionByZero);
  }
  if (isZero(a)) {
    return zeroWord;
  }
  const std::uint64_t dividend = workingSignificandOf(a);
  const std::uint64_t divisor = workingSignificandOf(b);
  // The quotient of the significands lies in (1/2, 2). A dividend at least
  // as large as the divisor is halved first, which is exact (its low bits
  // are 0), so that the quotient of dividend * 2^64 has its leading 1 at bit
  // 63 either way, and the division fits one 128-by-64-bit step.
  const int atLeastOne = dividend >= divisor ? 1 : 0;
  const std::uint64_t quotient = quotientOf(dividend >> atLeastOne, divisor);
  const int exponent = exponentOf(a) - exponentOf(b) + exponentBias - 1 + atLeastOne;
  return roundAndPack((a ^ b) & signMask, exponent, quotient);
}

constexpr OutcomeWord divide(RealWord a, RealWord b) {
  return divideWith(a, b, [](std::uint64_t high, std::uint64_t divisor) {
    return static_cast<std::uint64_t>((static_cast<unsigned __int128>(high) << 64) / divisor);
  });
}

}  // namespace real_parts

inline RealOutcome tryRealDivide(Real a, Real b) {
  return real_parts::outcomeOf(
      real_parts::divide(real_parts::realWord(a), real_parts::realWord(b)));
}

inline Real realDivide(Real a, Real b,
                       std::source_location where = std::source_location::current()) {
  return real_parts::valueOrStop(
      real_parts::divide(real_parts::realWord(a), real_parts::realWord(b)), where);
}
