// Ordering and magnitude of Reals.
#include "runtime/real.h"
#include "runtime/real_parts.h"

namespace {

using namespace real_parts;

// The exponent above the fraction as one unsigned key, negated for a
// negative value: the key order is the value order, and every zero is key 0
// whatever its other bytes hold.
std::int64_t orderKey(RealWord x) {
  if (isZero(x)) {
    return 0;
  }
  const auto magnitude = static_cast<std::int64_t>(
      (std::uint64_t(exponentOf(x)) << (significandBits - 1)) | fractionOf(x));
  return signOf(x) ? -magnitude : magnitude;
}

}  // namespace

RealOrder realCompare(Real a, Real b) {
  const std::int64_t keyA = orderKey(realWord(a));
  const std::int64_t keyB = orderKey(realWord(b));
  return static_cast<RealOrder>((keyA > keyB) - (keyA < keyB));
}

Real realAbs(Real a) {
  a.bytes[5] &= 0x7F;
  return a;
}
