// From text to Real: the real number syntax and its value, built digit by
// digit in Real arithmetic and then scaled by the decimal exponent.
#include "runtime/integer_text.h"
#include "runtime/number_token.h"
#include "runtime/real_parts.h"
#include "runtime/real_scaling.h"
#include "runtime/real_text.h"

namespace {

// The exponent after "E" may move the point at most this far either way.
constexpr int largestDecimalExponent = 63;
// A scale further down is split in two, so that a long fraction with a
// small exponent still reaches the range of one scaling.
constexpr int splitScale = 36;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The parts of a real token: the digits of the number without its point,
// how many of them follow the point, the exponent's value.
struct RealToken {
  bool negative = false;
  std::string_view digits;
  std::string_view fraction;
  int exponent = 0;
};

std::string_view takeDigits(std::string_view& text) {
  std::size_t count = 0;
  while (count < text.size() && isDigit(text[count])) {
    ++count;
  }
  const auto digits = text.substr(0, count);
  text.remove_prefix(count);
  return digits;
}

std::optional<RealToken> splitRealToken(std::string_view text) {
  RealToken token;
  token.negative = text.starts_with('-');
  if (token.negative || text.starts_with('+')) {
    text.remove_prefix(1);
  }
  token.digits = takeDigits(text);
  const bool point = text.starts_with('.');
  if (point) {
    text.remove_prefix(1);
    token.fraction = takeDigits(text);
  }
  if (token.digits.empty() && !point) {
    return std::nullopt;
  }
  if (text.starts_with('E') || text.starts_with('e')) {
    const auto exponent = parseInteger(text.substr(1));
    if (!exponent || *exponent < -largestDecimalExponent || *exponent > largestDecimalExponent) {
      return std::nullopt;
    }
    token.exponent = *exponent;
    text = {};
  }
  if (!text.empty()) {
    return std::nullopt;
  }
  return token;
}

// acc = 10 acc + digit for each digit; empty on overflow.
std::optional<Real> accumulate(std::optional<Real> acc, std::string_view digits) {
  for (const char c : digits) {
    if (acc) {
      acc = timesTen(*acc);
    }
    if (!acc) {
      return std::nullopt;
    }
    const RealOutcome sum = tryRealAdd(*acc, integerToReal(c - '0'));
    if (sum.fault != RealFault::none) {
      return std::nullopt;
    }
    acc = sum.value;
  }
  return acc;
}

}  // namespace

std::optional<Real> parseReal(std::string_view text) {
  const auto token = splitRealToken(text);
  if (!token) {
    return std::nullopt;
  }
  auto acc = accumulate(accumulate(Real{}, token->digits), token->fraction);
  int n = token->exponent - static_cast<int>(token->fraction.size());
  if (acc && n < -splitScale) {
    acc = scaleByPowerOfTen(*acc, -splitScale);
    n += splitScale;
  }
  if (acc) {
    acc = scaleByPowerOfTen(*acc, n);
  }
  if (acc && token->negative && !realIsZero(*acc)) {
    acc = real_parts::withSignBit(*acc, true);
  }
  return acc;
}

Real readReal(TextHandle& handle) {
  if (handle.io.code != 0) {
    return Real{};
  }
  const std::string token = nextNumberToken(handle, realTokenLimit);
  if (token.empty() || handle.io.code != 0) {
    return Real{};
  }
  const auto value = parseReal(token);
  if (!value) {
    handle.io.code = invalidNumber;
    return Real{};
  }
  return *value;
}
