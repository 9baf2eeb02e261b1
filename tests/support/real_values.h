// Reals in the text form tests: the exact value of a Real as a double (every
// Real fits one), its parts, and a Real made from its decimal text.
#pragma once

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/real.h"
#include "runtime/real_text.h"

// The 40-bit significand with its leading 1, read from the bytes.
inline std::uint64_t significandOf(Real x) {
  std::uint64_t fraction = x.bytes[5] & 0x7Fu;
  for (int i = 4; i >= 1; --i) {
    fraction = (fraction << 8) | x.bytes[static_cast<std::size_t>(i)];
  }
  return fraction | (std::uint64_t{1} << 39);
}

inline double realToDouble(Real x) {
  if (x.bytes[0] == 0) {
    return 0.0;
  }
  const double magnitude = std::ldexp(static_cast<double>(significandOf(x)), x.bytes[0] - 129 - 39);
  return (x.bytes[5] & 0x80) != 0 ? -magnitude : magnitude;
}

// The Real read from a decimal text, as the user would type it.
inline Real realFromText(std::string_view text) {
  const auto value = parseReal(text);
  if (!value) {
    throw std::invalid_argument("not a real token: " + std::string(text));
  }
  return *value;
}
