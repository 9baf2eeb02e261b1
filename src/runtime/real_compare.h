// Ordering and magnitude of Reals.
#pragma once

#include "runtime/real_parts.h"
#include "runtime/real_type.h"

namespace real_parts {

// The exponent above the fraction as one unsigned key, negated for a
// negative value: the key order is the value order, and every zero is key 0
// whatever its other bytes hold.
constexpr std::int64_t orderKey(RealWord x) {
  if (isZero(x)) {
    return 0;
  }
  const auto magnitude = static_cast<std::int64_t>(
      (std::uint64_t(exponentOf(x)) << (significandBits - 1)) | fractionOf(x));
  return signOf(x) ? -magnitude : magnitude;
}

}  // namespace real_parts

constexpr RealOrder realCompare(Real a, Real b) {
  const std::int64_t keyA = real_parts::orderKey(real_parts::realWord(a));
  const std::int64_t keyB = real_parts::orderKey(real_parts::realWord(b));
  return static_cast<RealOrder>((keyA > keyB) - (keyA < keyB));
}

// a with the sign bit cleared, nothing else changed.
constexpr Real realAbs(Real a) {
  a.bytes[5] &= 0x7F;
  return a;
}
