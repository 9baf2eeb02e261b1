#include "runtime/integer_text.h"

#include "runtime/number_token.h"

namespace {

// Magnitudes are gathered in 64 bits and stopped as soon as they pass what
// the token may hold, so no digit count can overflow them.
constexpr std::uint64_t largestHex = 0xFFFFFFFFu;
constexpr std::uint64_t largestNegativeDecimal = 0x80000000u;

int digitValue(char c, int base) {
  int value = 16;
  if (c >= '0' && c <= '9') {
    value = c - '0';
  } else if (base == 16 && c >= 'A' && c <= 'F') {
    value = c - 'A' + 10;
  } else if (base == 16 && c >= 'a' && c <= 'f') {
    value = c - 'a' + 10;
  }
  return value < base ? value : -1;
}

// One or more digits of the base, nothing else, at most limit in value.
std::optional<std::uint64_t> parseMagnitude(std::string_view digits, int base, std::uint64_t limit) {
  if (digits.empty()) {
    return std::nullopt;
  }
  std::uint64_t magnitude = 0;
  for (const char c : digits) {
    const int digit = digitValue(c, base);
    if (digit < 0) {
      return std::nullopt;
    }
    magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    if (magnitude > limit) {
      return std::nullopt;
    }
  }
  return magnitude;
}

}  // namespace

std::optional<std::int32_t> parseInteger(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) {
    text.remove_prefix(1);
  }
  if (text.starts_with('$')) {
    const auto bits = parseMagnitude(text.substr(1), 16, largestHex);
    if (!bits) {
      return std::nullopt;
    }
    // The digits are the 32 bits of a signed integer; a "-" negates that
    // integer, wrapping as 32-bit arithmetic does.
    const auto word = static_cast<std::uint32_t>(*bits);
    return static_cast<std::int32_t>(negative ? 0u - word : word);
  }
  const auto magnitude = parseMagnitude(text, 10, negative ? largestNegativeDecimal : largestNegativeDecimal - 1);
  if (!magnitude) {
    return std::nullopt;
  }
  const auto value = static_cast<std::int64_t>(*magnitude);
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::int32_t readInteger(TextHandle& handle) {
  if (handle.io.code != 0) {
    return 0;
  }
  const std::string token = nextNumberToken(handle, integerTokenLimit);
  if (token.empty() || handle.io.code != 0) {
    return 0;
  }
  const auto value = parseInteger(token);
  if (!value) {
    rejectNumberToken(handle, token, true);
    return 0;
  }
  return *value;
}

std::string formatInteger(std::int32_t n) {
  // The magnitude as unsigned, so that -2147483648 has one too.
  const auto magnitude = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
  const std::string digits = formatDigits(magnitude, 10, 1);
  return n < 0 ? "-" + digits : digits;
}

std::string formatDigits(std::uint32_t value, unsigned base, std::size_t digits) {
  std::string text;
  do {
    text.insert(text.begin(), "0123456789ABCDEF"[value % base]);
    value /= base;
  } while (value != 0);
  if (text.size() < digits) {
    text.insert(0, digits - text.size(), '0');
  }
  return text;
}

void writeInteger(TextHandle& handle, std::int32_t n, int width) { writeText(handle, formatInteger(n), width); }
