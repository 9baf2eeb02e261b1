// Ordering and magnitude of Reals.
#include "runtime/real.h"
#include "runtime/real_parts.h"

namespace {

// The exponent above the fraction as one unsigned key, negated for a negative
// value: the key order is the value order, and every zero is key 0 whatever
// its other bytes hold.
std::int64_t orderKey(Real x) {
  if (realIsZero(x)) {
    return 0;
  }
  const auto magnitude = static_cast<std::int64_t>(
      (std::uint64_t{realExponent(x)} << (real_parts::significandBits - 1)) |
      real_parts::realFraction(x));
  return real_parts::realSignBit(x) ? -magnitude : magnitude;
}

}  // namespace

RealOrder realCompare(Real a, Real b) {
  const std::int64_t keyA = orderKey(a);
  const std::int64_t keyB = orderKey(b);
  if (keyA < keyB) {
    return RealOrder::less;
  }
  return keyA == keyB ? RealOrder::equal : RealOrder::greater;
}

Real realAbs(Real a) { return real_parts::withSignBit(a, false); }
