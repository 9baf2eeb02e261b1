// From text to Real: the real number syntax and its value, built digit by
// digit in Real arithmetic and then scaled by the decimal exponent.
#include "runtime/real_text.h"

#include <cstdint>

#include "runtime/integer_text.h"
#include "runtime/number_token.h"
#include "runtime/real_parts.h"
#include "runtime/real_scaling.h"

namespace {

// The exponent after "E" may move the point at most this far either way.
constexpr int largestDecimalExponent = 63;
// A scale further down is split in two, so that a long fraction with a
// small exponent still reaches the range of one scaling.
constexpr int splitScale = 36;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The parts of a real token: its sign, the digits before and after the
// point, and the value after "E" (0 without one).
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

// Every integer below 2^40 is a Real, so while the digits read so far stay
// below it, each step of acc = 10 acc + digit is exact in Real arithmetic and
// can be taken in an integer instead.
constexpr std::uint64_t exactIntegerLimit = std::uint64_t{1} << 40;
constexpr int halfWordBits = 20;

// An integer below 2^40 as a Real, through exact operations only: the high
// half times 2^20 and the low half added.
Real exactIntegerToReal(std::uint64_t n) {
  const auto high = static_cast<std::int32_t>(n >> halfWordBits);
  const auto low = static_cast<std::int32_t>(n & ((std::uint64_t{1} << halfWordBits) - 1));
  if (high == 0) {
    return integerToReal(low);
  }
  const Real shifted = tryRealMultiply(integerToReal(high), integerToReal(1 << halfWordBits)).value;
  return tryRealAdd(shifted, integerToReal(low)).value;
}

// acc = 10 acc + digit for the digits before the point and then those after
// it, from zero; false when a step overflows.
bool accumulate(std::string_view whole, std::string_view fraction, Real& acc) {
  const std::size_t count = whole.size() + fraction.size();
  const auto digitAt = [&](std::size_t i) {
    return static_cast<std::uint64_t>((i < whole.size() ? whole[i] : fraction[i - whole.size()]) - '0');
  };
  std::uint64_t exact = 0;
  std::size_t i = 0;
  for (; i < count && exact * 10 + digitAt(i) < exactIntegerLimit; ++i) {
    exact = exact * 10 + digitAt(i);
  }
  acc = exactIntegerToReal(exact);
  for (; i < count; ++i) {
    const auto tenfold = timesTen(acc);
    if (!tenfold) {
      return false;
    }
    const RealOutcome sum = tryRealAdd(*tenfold, integerToReal(static_cast<std::int32_t>(digitAt(i))));
    if (sum.fault != RealFault::none) {
      return false;
    }
    acc = sum.value;
  }
  return true;
}

}  // namespace

std::optional<Real> parseReal(std::string_view text) {
  const auto token = splitRealToken(text);
  Real acc;
  if (!token || !accumulate(token->digits, token->fraction, acc)) {
    return std::nullopt;
  }
  int n = token->exponent - static_cast<int>(token->fraction.size());
  if (n < -splitScale) {
    acc = scaleByPowerOfTen(acc, -splitScale).value();  // a division: it cannot overflow
    n += splitScale;
  }
  const auto scaled = scaleByPowerOfTen(acc, n);
  if (!scaled) {
    return std::nullopt;
  }
  return token->negative && !realIsZero(*scaled) ? real_parts::withSignBit(*scaled, true) : *scaled;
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
