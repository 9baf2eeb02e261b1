// Reals as text: the fixed-point text of the console and the results screen,
// and the real number syntax of what the user types or Coef.txt holds.
//
// Both directions work in Real arithmetic throughout (see real_scaling.h), so
// a value read from text and its printed digits come out exactly as the
// rounded scaling makes them, not as an exact decimal conversion would: the
// Real read from 99.995 prints as 100.00 with two decimals.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/real.h"
#include "runtime/text_handle.h"

// The magnitude of a Real as about d1.d2...d12 times 10^exponent.
struct DecimalDigits {
  std::array<std::uint8_t, 12> digits{};  // d1 is not 0 unless the value is zero
  int exponent = 0;
};

DecimalDigits decimalDigits(Real x);

// Fixed-point text with the given number of decimals (more than 11 count as
// 11, a negative count as 0), rounded half away from zero on the decimal
// digits. "-" for a set sign bit even when only zeros are left; no exponent
// notation, so large values print all their integer digits.
std::string formatFixed(Real x, int decimals);

// All twelve digits of decimalDigits, unrounded, in fixed-point form: the
// value to the Real's full precision. 37/215 gives 0.172093023255, 5 gives
// 5.00000000000, 10^30 a 1 and thirty 0s; "-" for a set sign bit.
std::string formatAllDigits(Real x);

// formatFixed's text after blanks up to width; never cut.
void writeReal(TextHandle& handle, Real x, int width, int decimals);

// The same blanks and text as writeReal, cut at the right to maxLength.
std::string realToString(Real x, int width, int decimals, std::size_t maxLength);

// The value of the whole text, or nothing if it is not a real token: the
// syntax is wrong, the digits overflow, or the scale is out of range.
std::optional<Real> parseReal(std::string_view text);

// Reads the next token of the handle as a Real. An empty token (the end of
// the data or a Ctrl-Z) gives zero; an invalid one sets the I/O result to
// 106 and gives zero; while the I/O result is nonzero nothing is read and the
// value is zero. The character after the token stays unread.
Real readReal(TextHandle& handle);
