/*
 * Reads number tokens by rules written out here, giving the fuzz targets something to compare the
 * program's results with. Text is first cut into tokens; a token is then judged as an integer, or
 * split into the sign, digits and decimal scale of a real. The real path hands its exponent to the
 * integer path, so both share the same sign and hex rules. The remaining functions turn a stored
 * Real into a long double, and raw bytes into text for messages. Nothing is kept between calls.
 */
#include "number_text_model.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr unsigned char ctrlZ = 0x1A;
constexpr unsigned char blank = 0x20;

// Without the cast, bytes from 80h up would be negative where char is signed, and would pass for
// blanks.
unsigned char byteAt(std::string_view text, std::size_t at) { return static_cast<unsigned char>(text[at]); }

int decimalDigit(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Leading zeros do not count: "needs at most 32 bits" is about the value.
std::optional<std::uint32_t> hexBits(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    const int d = hexDigit(c);
    if (d < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint64_t>(d);
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

std::optional<std::int64_t> decimalMagnitude(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : digits) {
    const int d = decimalDigit(c);
    if (d < 0) return std::nullopt;
    value = value * 10 + d;
    // The cap keeps the next multiplication within 64 bits, while the loop goes on so that a later
    // non-digit still refuses the token.
    if (value > (std::int64_t{1} << 40)) value = std::int64_t{1} << 40;  // far out of range already
  }
  return value;
}

}  // namespace

// Ctrl-Z ends the skipping but is never consumed, so each further call from there gives an empty
// token again. A run longer than limit is split: with 64, 70 characters give 64, then 6.
ScannedToken scanNumberToken(std::string_view text, std::size_t at, std::size_t limit) {
  while (at < text.size() && byteAt(text, at) <= blank && byteAt(text, at) != ctrlZ) {
    ++at;
  }
  const std::size_t start = at;
  while (at < text.size() && at - start < limit && byteAt(text, at) > blank) {
    ++at;
  }
  return {text.substr(start, at - start), at};
}

std::optional<std::int32_t> integerTokenValue(std::string_view token) {
  bool negative = false;
  if (!token.empty() && (token[0] == '+' || token[0] == '-')) {
    negative = token[0] == '-';
    token.remove_prefix(1);
  }
  if (!token.empty() && token[0] == '$') {
    const auto bits = hexBits(token.substr(1));
    if (!bits) return std::nullopt;
    // Negation wraps modulo 2^32: both "-$1" and "$FFFFFFFF" give -1.
    const std::uint32_t word = negative ? 0u - *bits : *bits;
    return static_cast<std::int32_t>(word);
  }
  const auto magnitude = decimalMagnitude(token);
  if (!magnitude) return std::nullopt;
  const std::int64_t value = negative ? -*magnitude : *magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<RealTokenParts> realTokenParts(std::string_view token) {
  RealTokenParts parts;
  std::size_t i = 0;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
    parts.negative = token[i] == '-';
    ++i;
  }
  bool digitsBeforePoint = false;
  while (i < token.size() && decimalDigit(token[i]) >= 0) {
    parts.digits += token[i++];
    digitsBeforePoint = true;
  }
  bool point = false;
  int afterPoint = 0;
  if (i < token.size() && token[i] == '.') {
    point = true;
    ++i;
    while (i < token.size() && decimalDigit(token[i]) >= 0) {
      parts.digits += token[i++];
      ++afterPoint;
    }
  }
  // A lone "." passes with no digits at all; "" and "e5" do not.
  if (!digitsBeforePoint && !point) return std::nullopt;
  int exponent = 0;
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    const auto value = integerTokenValue(token.substr(i + 1));
    if (!value || *value < -63 || *value > 63) return std::nullopt;
    exponent = *value;
    i = token.size();
  }
  if (i != token.size()) return std::nullopt;
  // "12.50e3" gives digits "1250" and scale 3 - 2 = 1, that is 1250 * 10^1.
  parts.scale = exponent - afterPoint;
  return parts;
}

long double realValue(Real x) {
  const int e = x.bytes[0];
  if (e == 0) return 0.0L;
  std::uint64_t fraction = x.bytes[5] & 0x7Fu;
  for (int i = 4; i >= 1; --i) {
    fraction = (fraction << 8) | x.bytes[static_cast<std::size_t>(i)];
  }
  // Bit 39 is the leading one that is not stored. For 1.0, e is 129 and the fraction 0: 2^39 *
  // 2^-39.
  const long double magnitude = std::ldexp(static_cast<long double>((std::uint64_t{1} << 39) | fraction), e - 129 - 39);
  return (x.bytes[5] & 0x80u) != 0 ? -magnitude : magnitude;
}

std::string printable(std::string_view bytes) {
  std::string out = "\"";
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F && c != '"' && c != '\\') {
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    }
  }
  return out + "\"";
}

std::string realBytes(Real x) {
  std::string out;
  for (const std::uint8_t b : x.bytes) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X ", b);
    out += hex;
  }
  out.pop_back();
  return out;
}
