// From text to Real: the real number syntax and its value, built digit by
// digit in Real arithmetic and then scaled by the decimal exponent.
#include "runtime/real_text.h"

#include <cstdint>

#include "runtime/integer_text.h"
#include "runtime/number_token.h"
#include "runtime/real_parts.h"
#include "runtime/real_scaling.h"

namespace {

using namespace real_parts;

// The exponent after "E" may move the point at most this far either way.
constexpr int largestDecimalExponent = 63;
// A scale further down is split in two, so that a long fraction with a
// small exponent still reaches the range of one scaling.
constexpr int splitScale = 36;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// acc = 10 acc + digit for every digit in turn, from zero. Every integer
// below 2^40 is a Real, so while the value stays below it each step is exact
// in Real arithmetic and is taken on an integer instead; from the first digit
// that would pass it on, the steps are the rounded Real operations. The
// integer steps are the ones nearly every token takes, so they are kept to
// one comparison a digit, inline; the Real steps are out of line.
class DigitAccumulator {
 public:
  // Takes the run of digits at the front of text and drops it from there;
  // gives its length, or -1 when a step overflows. The integer is worked on
  // in a local, so that it stays in a register from digit to digit.
  int takeDigits(std::string_view& text) {
    std::uint64_t exact = exact_;
    std::size_t count = 0;
    for (; count < text.size() && isDigit(text[count]); ++count) {
      const auto digit = static_cast<unsigned>(text[count] - '0');
      if (const std::uint64_t next = exact * 10 + digit; next < exactIntegerLimit) [[likely]] {
        exact = next;
        continue;
      }
      exact_ = exact;
      if (!pushRounded(digit)) {
        return -1;
      }
      exact = exact_;
    }
    exact_ = exact;
    text.remove_prefix(count);
    return static_cast<int>(count);
  }

  Real value() const { return exact_ < exactIntegerLimit ? exactReal(exact_) : rounded_; }

 private:
  static constexpr std::uint64_t exactIntegerLimit = std::uint64_t{1} << significandBits;

  static Real exactReal(std::uint64_t n) { return realFromWord(exactIntegerWord(false, n)); }

  // The first call turns the integer into the Real and leaves exact_ at the
  // limit, so that every later step comes here as well.
  [[gnu::noinline]] bool pushRounded(unsigned digit) {
    if (exact_ < exactIntegerLimit) {
      rounded_ = exactReal(exact_);
      exact_ = exactIntegerLimit;
    }
    const auto tenfold = timesTen(rounded_);
    if (!tenfold) {
      return false;
    }
    const RealOutcome sum = tryRealAdd(*tenfold, exactReal(digit));
    rounded_ = sum.value;
    return sum.fault == RealFault::none;
  }

  std::uint64_t exact_ = 0;
  Real rounded_;
};

// The value of a real token before its sign: the digits, and the power of
// ten that the point and the exponent make of them.
struct ScaledDigits {
  Real digits;
  int scale = 0;
};

// The digits, the point and the exponent of a token after its sign, in one
// pass; nothing if the syntax is wrong or the digits overflow.
std::optional<ScaledDigits> scanUnsignedReal(std::string_view text) {
  DigitAccumulator acc;
  const int whole = acc.takeDigits(text);
  const bool point = text.starts_with('.');
  int fraction = 0;
  if (point) {
    text.remove_prefix(1);
    fraction = acc.takeDigits(text);
  }
  if (whole < 0 || fraction < 0 || (whole == 0 && !point)) {
    return std::nullopt;
  }
  int exponent = 0;
  if (text.starts_with('E') || text.starts_with('e')) {
    const auto value = parseInteger(text.substr(1));
    if (!value || *value < -largestDecimalExponent || *value > largestDecimalExponent) {
      return std::nullopt;
    }
    exponent = *value;
    text = {};
  }
  if (!text.empty()) {
    return std::nullopt;
  }
  return ScaledDigits{acc.value(), exponent - fraction};
}

}  // namespace

std::optional<Real> parseReal(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) {
    text.remove_prefix(1);
  }
  const auto scanned = scanUnsignedReal(text);
  if (!scanned) {
    return std::nullopt;
  }
  Real acc = scanned->digits;
  int n = scanned->scale;
  if (n < -splitScale) {
    acc = scaleByPowerOfTen(acc, -splitScale).value();  // a division: it cannot overflow
    n += splitScale;
  }
  const auto scaled = scaleByPowerOfTen(acc, n);
  if (!scaled) {
    return std::nullopt;
  }
  return negative && !realIsZero(*scaled) ? withSignBit(*scaled, true) : *scaled;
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
    rejectNumberToken(handle, token, false);
    return Real{};
  }
  return *value;
}
