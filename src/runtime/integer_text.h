// Integers as text: the syntax of an integer token, reading one from a text
// handle and writing one into a field.
//
// An integer token is an optional sign and then decimal digits or "$" and
// hexadecimal digits. Decimal values must fit a signed 32-bit integer; hex
// digits may fill all 32 bits and are taken as signed ($FFFFFFFF is -1), a
// "-" in front negating that. The real exponent uses the same syntax.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/number_token.h"
#include "runtime/text_handle.h"

// The value of the whole text, or nothing if it is not an integer token.
std::optional<std::int32_t> parseInteger(std::string_view text);

// Reads the next token of the handle as an integer. An empty token (the end
// of the data or a Ctrl-Z) gives 0; an invalid one sets the I/O result to 106
// and gives 0; while the I/O result is nonzero nothing is read and the value
// is 0. The character after the token stays unread.
std::int32_t readInteger(TextHandle& handle);

// "-" for a negative value, then the digits without leading zeros.
std::string formatInteger(std::int32_t n);

// The digits of value in base 10 or 16 (upper-case letters), with zeros in
// front up to `digits` of them: formatDigits(0x2F, 16, 4) is "002F".
std::string formatDigits(std::uint32_t value, unsigned base, std::size_t digits);

// formatInteger's text, after blanks up to width; never cut.
void writeInteger(TextHandle& handle, std::int32_t n, int width);
