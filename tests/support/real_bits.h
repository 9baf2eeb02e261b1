// Building Reals from their parts and showing them as bytes, for the tests of
// the arithmetic. Written apart from the arithmetic's own packing, so a fault
// in that packing cannot hide in the expected values.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "runtime/real.h"

namespace real_bits {

inline constexpr std::uint64_t allFractionBits = (std::uint64_t{1} << 39) - 1;

// (-1)^negative * (1 + fraction / 2^39) * 2^(exponent - 129); exponent 0 is zero.
inline Real realOf(bool negative, int exponent, std::uint64_t fraction) {
  Real x;
  x.bytes[0] = static_cast<std::uint8_t>(exponent);
  for (int i = 0; i < 5; ++i) {
    x.bytes[static_cast<std::size_t>(i + 1)] = static_cast<std::uint8_t>(fraction >> (8 * i));
  }
  x.bytes[5] = static_cast<std::uint8_t>((x.bytes[5] & 0x7F) | (negative ? 0x80 : 0));
  return x;
}

// 2^k, for k in -128..126.
inline Real powerOfTwo(int k, bool negative = false) { return realOf(negative, 129 + k, 0); }

inline Real largestReal(bool negative = false) { return realOf(negative, 255, allFractionBits); }
inline Real smallestReal(bool negative = false) { return realOf(negative, 1, 0); }

// The Real nearest below |value| in magnitude (the 40 leading bits of the
// double); exact for every double that is a Real.
inline Real realNear(double value) {
  if (value == 0) {
    return Real{};
  }
  int exponent = 0;
  const double mantissa = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1)
  const auto significand = static_cast<std::uint64_t>(std::ldexp(mantissa, 40));
  return realOf(value < 0, exponent + 128, significand & allFractionBits);
}

// Every Real is exactly a double: 40 significant bits, exponents -128..126.
inline double doubleOf(Real x) {
  if (x.bytes[0] == 0) {
    return 0;
  }
  std::uint64_t fraction = 0;
  for (int i = 5; i >= 1; --i) {
    fraction = (fraction << 8) | x.bytes[static_cast<std::size_t>(i)];
  }
  const double magnitude =
      std::ldexp(static_cast<double>((fraction & allFractionBits) | (allFractionBits + 1)),
                 x.bytes[0] - 129 - 39);
  return (x.bytes[5] & 0x80) != 0 ? -magnitude : magnitude;
}

// "81 00 00 00 00 00": the bytes in memory order.
inline std::string hexOf(Real x) {
  std::string text;
  for (std::uint8_t byte : x.bytes) {
    char digits[4];
    std::snprintf(digits, sizeof digits, "%02X", unsigned{byte});
    text += text.empty() ? "" : " ";
    text += digits;
  }
  return text;
}

// The outcome in words for comparisons: the bytes, or the fault.
inline std::string describe(RealOutcome outcome) {
  switch (outcome.fault) {
    case RealFault::none:
      return hexOf(outcome.value);
    case RealFault::divisionByZero:
      return "fault 200";
    case RealFault::overflow:
      return "fault 205";
  }
  return "fault ?";
}

inline std::string fault(RealFault f) { return describe({Real{}, f}); }

}  // namespace real_bits
