// Multiplication of Reals: the exact 80-bit product of the significands,
// rounded once.
#include "runtime/real.h"
#include "runtime/real_parts.h"

namespace {

using namespace real_parts;

[[gnu::always_inline]] inline OutcomeWord multiply(RealWord a, RealWord b) {
  if (isZero(a) || isZero(b)) {
    return zeroWord;
  }
  const unsigned __int128 product =
      static_cast<unsigned __int128>(significandOf(a)) * significandOf(b);
  // Two significands in [2^39, 2^40) give a product in [2^78, 2^80); the
  // carry into bit 79 is used as a number, not a branch, since it is as
  // likely as not.
  const int carried = static_cast<int>(product >> (2 * significandBits - 1));
  const int dropped = 2 * (significandBits - 1) - workingLeadBit + carried;
  const int exponent = exponentOf(a) + exponentOf(b) - exponentBias + carried;
  return roundAndPack(signOf(a) != signOf(b), exponent,
                      static_cast<std::uint64_t>(product >> dropped));
}

}  // namespace

RealOutcome tryRealMultiply(Real a, Real b) {
  return outcomeOf(multiply(realWord(a), realWord(b)));
}

Real realMultiply(Real a, Real b, std::source_location where) {
  return valueOrStop(multiply(realWord(a), realWord(b)), where);
}
