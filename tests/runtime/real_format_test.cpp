#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/real_text.h"
#include "support/handle_over_memory.h"
#include "support/real_bits.h"
#include "support/real_values.h"

namespace {

std::string written(Real x, int width, int decimals) {
  WritingHandle out;
  writeReal(out.handle, x, width, decimals);
  return out.written();
}

std::string digitsText(const DecimalDigits& decimal) {
  std::string text;
  for (const auto d : decimal.digits) {
    text += static_cast<char>('0' + d);
  }
  return text;
}

struct ConsoleAndScreenCase {
  const char* value;     // as typed
  const char* console;   // width 2, 0 decimals (the equation echo)
  const char* screen;    // width 4, 2 decimals (the results screen)
};

const ConsoleAndScreenCase consoleAndScreenCases[] = {
    {"0", " 0", "0.00"},
    {"5", " 5", "5.00"},
    {"30", "30", "30.00"},
    {"-10", "-10", "-10.00"},
    {"250", "250", "250.00"},
    {"2.5", " 3", "2.50"},
    {"-2.5", "-3", "-2.50"},
    {"0.5", " 1", "0.50"},
    {"1.5", " 2", "1.50"},
    {"0.4", " 0", "0.40"},
    {"-0.4", "-0", "-0.40"},
    {"0.125", " 0", "0.13"},
    {"1234.567", "1235", "1234.57"},
    {"99.995", "100", "100.00"},
    {"1.005", " 1", "1.00"},
    {"-0.004", "-0", "-0.00"},
    {"0.004", " 0", "0.00"},
    {"12345678901234", "12345678901000", "12345678901000.00"},
    {"9.999999999999", "10", "10.00"},
};

TEST(RealFormat, WritesTheEquationAndResultForms) {
  for (const auto& c : consoleAndScreenCases) {
    SCOPED_TRACE(c.value);
    const Real x = realFromText(c.value);
    EXPECT_EQ(written(x, 2, 0), c.console);
    EXPECT_EQ(written(x, 4, 2), c.screen);
    EXPECT_EQ(realToString(x, 4, 2, 255), c.screen);
  }
}

struct FixedCase {
  const char* value;
  int decimals;
  std::string text;
};

const FixedCase fixedCases[] = {
    {"1e30", 0, "1" + std::string(30, '0')},
    {"1e30", 2, "1" + std::string(30, '0') + ".00"},
    {"0.001234", 5, "0.00123"},
    {"0.001236", 5, "0.00124"},
    {"0.00009", 3, "0.000"},        // more than a place below the last decimal
    {"0.0009", 3, "0.001"},         // rounds up from no kept digit
    {"0.0004", 3, "0.000"},
    {"-0.0009", 3, "-0.001"},
    {"1.995", 2, "2.00"},           // trailing 9s carried away
    {"0.1", 11, "0.10000000000"},
    {"0.1", 20, "0.10000000000"},   // at most 11 decimals
    {"123456.789", 11, "123456.78900000000"},  // at most 11 significant digits
    {"3.7", -1, "4"},               // a negative count as 0
    {"2.9388e-39", 2, "0.00"},      // the smallest Real
    {"1.7e38", 0, "17" + std::string(37, '0')},
};

TEST(RealFormat, FormatsFixedPointWithTheGivenDecimals) {
  for (const auto& c : fixedCases) {
    SCOPED_TRACE(std::string(c.value) + " with " + std::to_string(c.decimals));
    EXPECT_EQ(formatFixed(realFromText(c.value), c.decimals), c.text);
  }
}

TEST(RealFormat, PrintsTheLargestRealWithElevenSignificantDigits) {
  EXPECT_EQ(formatFixed(real_bits::largestReal(), 0), "17014118346" + std::string(28, '0'));
}

TEST(RealFormat, PadsToTheWidthAndCutsOnlyAtTheMaximumLength) {
  const Real x = realFromText("-3.25");
  EXPECT_EQ(written(x, 8, 1), "    -3.3");
  EXPECT_EQ(written(x, 3, 2), "-3.25");
  EXPECT_EQ(written(x, -5, 2), "-3.25");
  EXPECT_EQ(realToString(x, 8, 1, 255), "    -3.3");
  EXPECT_EQ(realToString(x, 8, 1, 6), "    -3");
  EXPECT_EQ(realToString(x, 0, 2, 0), "");
}

struct AllDigitsCase {
  const char* value;
  std::string text;
};

const AllDigitsCase allDigitsCases[] = {
    {"0", "0.00000000000"},
    {"5", "5.00000000000"},
    {"-2.5", "-2.50000000000"},
    {"99.995", "99.9950000000"},   // the digits of the rounded scaling, as below
    {"1.005", "1.00499999999"},    // unrounded: the twelfth digit is cut, not rounded
    {"0.0625", "0.0625000000000"},
    {"123456789012", "123456789012"},  // twelve integer digits: no point
    {"1e30", "1" + std::string(30, '0')},
    {"-1e-30", "-0." + std::string(29, '0') + "100000000000"},
};

TEST(RealFormat, WritesAllTwelveDigitsInFixedPoint) {
  for (const auto& c : allDigitsCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(formatAllDigits(realFromText(c.value)), c.text);
  }
  // The sample system's exact currents, 37/215, 7/430 and -23/430, as the
  // Reals nearest to them: the one of 23/430 is 0.0534883720929997..., below
  // it, and its twelfth digit is cut, not rounded.
  const auto quotient = [](int n, int d) { return realDivide(integerToReal(n), integerToReal(d)); };
  EXPECT_EQ(formatAllDigits(quotient(37, 215)), "0.172093023255");
  EXPECT_EQ(formatAllDigits(quotient(7, 430)), "0.0162790697674");
  EXPECT_EQ(formatAllDigits(quotient(-23, 430)), "-0.0534883720929");
  // The ends of the range: 38 zeros after the point, and 39 integer digits.
  EXPECT_EQ(formatAllDigits(real_bits::smallestReal()), "0." + std::string(38, '0') + "293873587705");
  EXPECT_EQ(formatAllDigits(real_bits::largestReal()), "170141183460" + std::string(27, '0'));
}

struct DigitsCase {
  const char* value;
  const char* digits;
  int exponent;
};

// The scaling is rounded, so these are not the exact decimal expansions:
// 99.995 is read as a Real just below it, 1.005 as 1.00499999999919...
const DigitsCase digitsCases[] = {
    {"0", "000000000000", 0},
    {"99.995", "999950000000", 1},
    {"1.005", "100499999999", 0},
    {"-2.5", "250000000000", 0},
};

TEST(RealFormat, GivesTwelveDigitsFromTheRoundedScaling) {
  for (const auto& c : digitsCases) {
    SCOPED_TRACE(c.value);
    const DecimalDigits decimal = decimalDigits(realFromText(c.value));
    EXPECT_EQ(digitsText(decimal), c.digits);
    EXPECT_EQ(decimal.exponent, c.exponent);
  }
}

// Across every exponent, at the bottom, the middle and the top of the
// significand: the first digit is never 0 and the digits agree with the value.
TEST(RealFormat, DigitsStartNonzeroAndMatchTheValueAtEveryExponent) {
  const std::array<std::array<std::uint8_t, 5>, 3> fractions{{
      {0x00, 0x00, 0x00, 0x00, 0x00},
      {0x55, 0x55, 0x55, 0x55, 0x35},
      {0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
  }};
  for (int e = 1; e <= 255; ++e) {
    for (const auto& f : fractions) {
      const Real x{{static_cast<std::uint8_t>(e), f[0], f[1], f[2], f[3], f[4]}};
      const DecimalDigits decimal = decimalDigits(x);
      SCOPED_TRACE(testing::Message() << "E " << e << " value " << real_bits::doubleOf(x));
      ASSERT_GE(decimal.digits[0], 1);
      ASSERT_LE(decimal.digits[0], 9);
      const double fromDigits = std::stod(digitsText(decimal)) * std::pow(10.0, decimal.exponent - 11);
      EXPECT_NEAR(fromDigits / real_bits::doubleOf(x), 1.0, 1e-10);
    }
  }
}

}  // namespace
