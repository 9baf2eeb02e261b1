// Multiplication of Reals: the product of the significands, rounded once.
#pragma once


#include "runtime/real_parts.h"
#include "runtime/real_type.h"
#include "runtime/source_location.h"

namespace real_parts {

constexpr OutcomeWord multiply(RealWord a, RealWord b) {
  if (isZero(a) || isZero(b)) {
    return zeroWord;
  }
  // Two working significands in [2^63, 2^64) give a product in [2^126,
  // 2^128); its upper word holds the 64 leading bits, exact down far below
  // the rounding bit. The carry into bit 127 is used as a number, not a
  // branch, since it is as likely as not.
  const auto high = static_cast<std::uint64_t>(
      (static_cast<unsigned __int128>(workingSignificandOf(a)) * workingSignificandOf(b)) >> 64);
  const int carried = static_cast<int>(high >> 63);
  const int exponent = exponentOf(a) + exponentOf(b) - exponentBias + carried;
  return roundAndPack((a ^ b) & signMask, exponent, high << (1 - carried));
}

}  // namespace real_parts

inline RealOutcome tryRealMultiply(Real a, Real b) {
  return real_parts::outcomeOf(
      real_parts::multiply(real_parts::realWord(a), real_parts::realWord(b)));
}

inline Real realMultiply(Real a, Real b,
                         std::source_location where = std::source_location::current()) {
  return real_parts::valueOrStop(
      real_parts::multiply(real_parts::realWord(a), real_parts::realWord(b)), where);
}
