// Doubles as a yardstick in tests: both conversions are exact for values whose
// significand fits in the Real's 40 bits and whose exponent is in range.
#pragma once

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "runtime/real.h"

inline double realToDouble(Real x) {
  if (realIsZero(x)) {
    return 0.0;
  }
  std::uint64_t fraction = 0;
  for (int i = 5; i >= 1; --i) {
    fraction = (fraction << 8) | x.bytes[static_cast<std::size_t>(i)];
  }
  fraction &= (std::uint64_t{1} << 39) - 1;
  const double magnitude = std::ldexp(1.0 + std::ldexp(static_cast<double>(fraction), -39), realExponent(x) - 129);
  return (x.bytes[5] & 0x80) ? -magnitude : magnitude;
}

inline Real realFromDouble(double value) {
  Real x;
  if (value == 0.0) {
    return x;
  }
  int exponent = 0;
  const double mantissa = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1)
  const double scaled = std::ldexp(mantissa, 40);                    // 40-bit significand
  if (scaled != std::floor(scaled) || exponent + 128 < 1 || exponent + 128 > 255) {
    throw std::invalid_argument("value is not exactly a Real");
  }
  const auto fraction = static_cast<std::uint64_t>(scaled) & ((std::uint64_t{1} << 39) - 1);
  x.bytes[0] = static_cast<std::uint8_t>(exponent + 128);
  for (int i = 1; i <= 5; ++i) {
    x.bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
  }
  if (value < 0) {
    x.bytes[5] |= 0x80;
  }
  return x;
}
