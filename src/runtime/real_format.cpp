// From Real to text: the twelve decimal digits of a value and the fixed-point
// text made from them.
#include "runtime/real_text.h"

#include <algorithm>

#include "runtime/real_parts.h"
#include "runtime/real_scaling.h"

namespace {

constexpr int maxDecimals = 11;
constexpr int maxKeptDigits = 11;
constexpr Real one{{0x81, 0x00, 0x00, 0x00, 0x00, 0x00}};

int floorDivide(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The first twelve decimal digits of y, 1 <= y < 10, from its exact value:
// the integer part of the significand read as a fixed-point number, then each
// further digit from ten times the remaining fraction. No digit is rounded.
std::array<std::uint8_t, 12> leadingDigits(Real y) {
  const int pointPosition = real_parts::significandBits - 1 - (realExponent(y) - real_parts::exponentBias);
  const std::uint64_t fractionMask = (std::uint64_t{1} << pointPosition) - 1;
  std::uint64_t scaled = real_parts::realSignificand(y);
  std::array<std::uint8_t, 12> digits{};
  for (auto& digit : digits) {
    digit = static_cast<std::uint8_t>(scaled >> pointPosition);
    scaled = (scaled & fractionMask) * 10;
  }
  return digits;
}

// Adds one to the kept digits read as a decimal number. Trailing 9s become 0
// and are dropped; when nothing is left the digits become 1, one place up.
void roundUp(std::string& kept, int& exponent) {
  while (!kept.empty() && kept.back() == '9') {
    kept.pop_back();
  }
  if (kept.empty()) {
    kept.push_back('1');
    ++exponent;
  } else {
    ++kept.back();
  }
}

}  // namespace

DecimalDigits decimalDigits(Real x) {
  DecimalDigits result;
  if (realIsZero(x)) {
    return result;
  }
  // 77/256 is a little below log10(2): k is the decimal exponent or one
  // above it, put right by the check against 1 below.
  const int binaryExponent = realExponent(x) - 128;
  int k = std::max(floorDivide(77 * binaryExponent + 5, 256), -largestPowerOfTen);
  // |x| / 10^k lies from about 0.1 to below 10, far from either range end,
  // so neither step can fail.
  Real y = scaleByPowerOfTen(realAbs(x), -k).value();
  if (realExponent(y) < realExponent(one)) {  // y is positive: below 1
    y = timesTen(y).value();
    --k;
  }
  result.digits = leadingDigits(y);
  result.exponent = k;
  return result;
}

std::string formatFixed(Real x, int decimals) {
  const int d = std::clamp(decimals, 0, maxDecimals);
  const DecimalDigits decimal = decimalDigits(x);
  int k = decimal.exponent;

  // The leading digits that reach the last decimal; none if the value lies
  // below it by more than a place, then nothing is rounded either.
  std::string kept;
  if (const int n = d + k + 1; n >= 0) {
    const auto keptCount = static_cast<std::size_t>(std::min(n, maxKeptDigits));
    for (std::size_t i = 0; i < keptCount; ++i) {
      kept += static_cast<char>('0' + decimal.digits[i]);
    }
    if (decimal.digits[keptCount] >= 5) {
      roundUp(kept, k);
    }
  }

  std::size_t next = 0;
  const auto nextDigit = [&] { return next < kept.size() ? kept[next++] : '0'; };
  std::string text;
  if (real_parts::realSignBit(x)) {
    text += '-';
  }
  if (k < 0) {
    text += '0';
  } else {
    for (int i = 0; i <= k; ++i) {
      text += nextDigit();
    }
  }
  if (d > 0) {
    text += '.';
    const int zeros = k < 0 ? std::min(-k - 1, d) : 0;
    text.append(static_cast<std::size_t>(zeros), '0');
    for (int i = zeros; i < d; ++i) {
      text += nextDigit();
    }
  }
  return text;
}

void writeReal(TextHandle& handle, Real x, int width, int decimals) {
  writeText(handle, formatFixed(x, decimals), width);
}

std::string realToString(Real x, int width, int decimals, std::size_t maxLength) {
  const std::string text = formatFixed(x, decimals);
  const auto blanks = static_cast<std::size_t>(std::max(width, 0));
  std::string padded(blanks > text.size() ? blanks - text.size() : 0, ' ');
  padded += text;
  if (padded.size() > maxLength) {
    padded.resize(maxLength);
  }
  return padded;
}
