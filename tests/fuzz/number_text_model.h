// Slow, plain models of the number texts for the fuzz targets, written from
// the rules of the texts alone and sharing no code with the readers they
// judge: where a token begins and ends, what an integer token is worth, and
// the parts of a real token.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/real.h"

struct ScannedToken {
  std::string_view token;  // empty: the end of the data or a Ctrl-Z
  std::size_t next = 0;    // where the reading goes on
};

// The token that a read starting at `at` finds in text: blanks and control
// codes (all codes up to 20h except the Ctrl-Z) are passed over, then up to
// `limit` bytes above 20h are taken.
ScannedToken scanNumberToken(std::string_view text, std::size_t at, std::size_t limit);

// An optional sign, then decimal digits or "$" and one to 32 bits of hex
// digits, taken as a signed 32-bit value; decimal values within 32 bits.
std::optional<std::int32_t> integerTokenValue(std::string_view token);

// A real token taken apart: the value is digits x 10^scale, negated if
// negative.
struct RealTokenParts {
  bool negative = false;
  std::string digits;  // all digits of the number, before and after the point
  int scale = 0;       // the exponent's value minus the digits after the point
};

// Empty unless the token has the real syntax with an exponent from -63 to 63.
std::optional<RealTokenParts> realTokenParts(std::string_view token);

// The value a Real stands for, exactly (a 40-bit significand fits).
long double realValue(Real x);

// For the messages: the bytes of a token with the unprintable ones as \xHH,
// and a Real as its six bytes.
std::string printable(std::string_view bytes);
std::string realBytes(Real x);
