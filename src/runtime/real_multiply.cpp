// Multiplication of Reals: the exact 80-bit product of the significands,
// rounded once.
#include "runtime/real.h"
#include "runtime/real_parts.h"

using namespace real_parts;

RealOutcome tryRealMultiply(Real a, Real b) {
  if (realIsZero(a) || realIsZero(b)) {
    return zeroOutcome();
  }
  const unsigned __int128 product =
      static_cast<unsigned __int128>(realSignificand(a)) * realSignificand(b);
  // Two significands in [2^39, 2^40) give a product in [2^78, 2^80).
  const bool carried = (product >> (2 * significandBits - 1)) != 0;
  const int dropped = 2 * (significandBits - 1) - workingLeadBit + (carried ? 1 : 0);
  const int exponent = realExponent(a) + realExponent(b) - exponentBias + (carried ? 1 : 0);
  return roundAndPackReal(realSignBit(a) != realSignBit(b), exponent,
                          static_cast<std::uint64_t>(product >> dropped));
}
