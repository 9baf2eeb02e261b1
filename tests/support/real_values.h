// Reals in the text form tests: a Real read from its decimal text, and its
// significand read from the bytes.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/real.h"
#include "runtime/real_text.h"

// The Real read from a decimal text, as the user would type it.
inline Real realFromText(std::string_view text) {
  const auto value = parseReal(text);
  if (!value) {
    throw std::invalid_argument("not a real token: " + std::string(text));
  }
  return *value;
}

// The 40-bit significand with its leading 1.
inline std::uint64_t significandOf(Real x) {
  std::uint64_t fraction = x.bytes[5] & 0x7Fu;
  for (int i = 4; i >= 1; --i) {
    fraction = (fraction << 8) | x.bytes[static_cast<std::size_t>(i)];
  }
  return fraction | (std::uint64_t{1} << 39);
}
