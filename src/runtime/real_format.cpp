// From Real to text: the twelve decimal digits of a value and the fixed-point
// texts made from them.
#include "runtime/real_text.h"

#include <algorithm>

#include "runtime/real_parts.h"
#include "runtime/real_scaling.h"

namespace {

constexpr int maxDecimals = 11;
constexpr int maxKeptDigits = 11;
constexpr int allDigits = 12;
constexpr Real one{{0x81, 0x00, 0x00, 0x00, 0x00, 0x00}};
// The longer of the two forms: a sign, the integer digits (the decimal
// exponent is at most 38, and a rounding may carry one place further), the
// point and the decimals; or a sign, "0.", the zeros after the point of the
// smallest Real (below 10^-38, so 38 of them) and all twelve digits.
constexpr std::size_t longestText =
    std::max(1 + (largestPowerOfTen + 2) + 1 + maxDecimals, 1 + 2 + largestPowerOfTen + allDigits);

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

// The leading digits that reach the last decimal, as characters, after the
// rounding on the digit that follows them; or all twelve, unrounded.
struct KeptDigits {
  std::array<char, allDigits> digits{};
  std::size_t count = 0;
};

// Adds one to the kept digits read as a decimal number. Trailing 9s become 0
// and are dropped; when nothing is left the digits become 1, one place up.
void roundUp(KeptDigits& kept, int& exponent) {
  while (kept.count > 0 && kept.digits[kept.count - 1] == '9') {
    --kept.count;
  }
  if (kept.count == 0) {
    kept.digits[kept.count++] = '1';
    ++exponent;
  } else {
    ++kept.digits[kept.count - 1];
  }
}

// None if the value lies below the last decimal by more than a place; then
// nothing is rounded either.
KeptDigits keptDigits(const DecimalDigits& decimal, int decimals, int& exponent) {
  KeptDigits kept;
  const int n = decimals + exponent + 1;
  if (n < 0) {
    return kept;
  }
  kept.count = static_cast<std::size_t>(std::min(n, maxKeptDigits));
  for (std::size_t i = 0; i < kept.count; ++i) {
    kept.digits[i] = static_cast<char>('0' + decimal.digits[i]);
  }
  if (decimal.digits[kept.count] >= 5) {
    roundUp(kept, exponent);
  }
  return kept;
}

// The fixed-point text with d decimals of a value whose first kept digit
// stands at the decimal exponent k; 0 once the kept digits run out. Written
// into a buffer of the longest text and made a string once.
std::string fixedPointText(bool negative, const KeptDigits& kept, int k, int d) {
  std::size_t next = 0;
  const auto nextDigit = [&] { return next < kept.count ? kept.digits[next++] : '0'; };
  std::array<char, longestText> text;
  char* end = text.data();
  if (negative) {
    *end++ = '-';
  }
  if (k < 0) {
    *end++ = '0';
  } else {
    end = std::generate_n(end, k + 1, nextDigit);
  }
  if (d > 0) {
    *end++ = '.';
    const int zeros = k < 0 ? std::min(-k - 1, d) : 0;
    end = std::fill_n(end, zeros, '0');
    end = std::generate_n(end, d - zeros, nextDigit);
  }
  return std::string(text.data(), end);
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
  const KeptDigits kept = keptDigits(decimal, d, k);
  return fixedPointText(real_parts::realSignBit(x), kept, k, d);
}

// As many decimals as reach the twelfth digit, none for a value of twelve
// integer digits or more.
std::string formatAllDigits(Real x) {
  const DecimalDigits decimal = decimalDigits(x);
  KeptDigits kept;
  for (const std::uint8_t digit : decimal.digits) {
    kept.digits[kept.count++] = static_cast<char>('0' + digit);
  }
  return fixedPointText(real_parts::realSignBit(x), kept, decimal.exponent,
                        std::max(allDigits - 1 - decimal.exponent, 0));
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
