#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/integer_text.h"
#include "runtime/real_scaling.h"
#include "runtime/real_text.h"
#include "support/handle_over_memory.h"
#include "support/real_bits.h"

namespace {

using real_bits::doubleOf;
using real_bits::hexOf;
using real_bits::realNear;

struct ExactCase {
  const char* token;
  double value;  // exactly a Real
};

const ExactCase exactCases[] = {
    {"5", 5},        {"5.", 5},        {"+2", 2},        {".5", 0.5},
    {"-.5", -0.5},   {"1e3", 1000},    {"1E+03", 1000},  {"1e$A", 1e10},
    {"0012.50", 12.5}, {"250E-2", 2.5}, {".", 0},         {"-.", 0},
    {"-0", 0},       {"-0.000", 0},    {"2.9e-39", 0},   {"1e-63", 0},
    {"+.e5", 0},
};

TEST(RealParse, ReadsTheRealSyntaxToExactValues) {
  for (const auto& c : exactCases) {
    SCOPED_TRACE(c.token);
    const auto value = parseReal(c.token);
    ASSERT_TRUE(value.has_value());
    // Bytes, so that a zero must be six zero bytes: no sign bit on "-0".
    EXPECT_EQ(hexOf(*value), hexOf(realNear(c.value)));
  }
}

const std::string invalidTokens[] = {
    "+", "-", "1e", "1e+", "e5", "1.2.3", "12abc", "3,25", "$10", "1e1.5", "1e--1", "5-", "-$2e0",
    "1e39", "1e+63",               // the scale above 38
    "1.8e38", "100e37",            // the result overflows
    std::string(40, '9'),          // the digits alone overflow
    "1e-64", "1e$40",              // the exponent outside -63..63
    "0.000000000001e-63",          // the scale below -38 even after a split
};

TEST(RealParse, RejectsInvalidTokens) {
  for (const auto& token : invalidTokens) {
    EXPECT_EQ(parseReal(token), std::nullopt) << token;
  }
}

struct NearCase {
  const char* token;
  double value;
};

// Values that no Real holds exactly: within a unit of the last bit.
const NearCase nearCases[] = {
    {"0.1", 0.1},
    {"-123.456", -123.456},
    {"1.7e38", 1.7e38},
    {"1000e-40", 1e-37},  // n = -40 is split into -36 and -4
    {"3e-38", 3e-38},
};

TEST(RealParse, ReadsOtherValuesToWithinTheLastBit) {
  for (const auto& c : nearCases) {
    SCOPED_TRACE(c.token);
    const auto value = parseReal(c.token);
    ASSERT_TRUE(value.has_value());
    EXPECT_NEAR(doubleOf(*value), c.value, std::abs(c.value) * 0x1p-39);
  }
}

// Each group spells one value: the same digits and the same scale give the
// same Real, bit for bit, however the exponent is written.
const std::vector<std::vector<std::string>> sameValueGroups = {
    {".1", "0.10", "1e-1", "1e-$1", "1e$FFFFFFFF", "+00.1e0", "10E-2"},
    {"1e10", "1e$A", "10000000000", "1E+10", "100000.00000e5"},
    {"5e-37", "0.5e-36", ".00005e-32", "5e-$25"},
};

TEST(RealParse, SpellingsOfOneValueGiveTheSameReal) {
  for (const auto& group : sameValueGroups) {
    const std::string first = hexOf(*parseReal(group.front()));
    for (const auto& token : group) {
      const auto value = parseReal(token);
      ASSERT_TRUE(value.has_value()) << token;
      EXPECT_EQ(hexOf(*value), first) << token << " against " << group.front();
    }
  }
}

// The value built the long way, one rounded Real step per digit.
Real digitByDigit(std::string_view digits, int scale) {
  Real acc{};
  for (const char c : digits) {
    acc = timesTen(acc).value();
    acc = tryRealAdd(acc, integerToReal(c - '0')).value;
  }
  return scaleByPowerOfTen(acc, scale).value();
}

struct LongDigitsCase {
  const char* token;
  const char* digits;
  int scale;
};

// Around and past 2^40 = 1099511627776, where the steps start to round.
const LongDigitsCase longDigitsCases[] = {
    {"1099511627775", "1099511627775", 0},
    {"1099511627776", "1099511627776", 0},
    {"1099511627777", "1099511627777", 0},
    {"12345678901234567", "12345678901234567", 0},
    {"98765432109876543210.5", "987654321098765432105", -1},
    {"0.1234567890123456789", "01234567890123456789", -19},
    {"-33333333333333333333333e-5", "33333333333333333333333", -5},
};

TEST(RealParse, LongDigitRunsRoundAtEveryStep) {
  for (const auto& c : longDigitsCases) {
    SCOPED_TRACE(c.token);
    const auto value = parseReal(c.token);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(hexOf(realAbs(*value)), hexOf(digitByDigit(c.digits, c.scale)));
  }
}

struct ReadCase {
  const char* what;
  std::string input;
  std::size_t chunk;
  std::vector<double> values;  // the reads in order, all exact
  std::uint16_t io;            // the I/O result after them
  std::string unread;
};

const std::string zeros64(64, '0');

const ReadCase readCases[] = {
    {"several numbers on a line", " 2.5 -4\t.5\r\n", 128, {2.5, -4, 0.5}, 0, "\r\n"},
    {"numbers over several lines", "1\r\n\r\n  2\r\n3 ", 3, {1, 2, 3}, 0, " "},
    {"a token across refills", "  1234.5625\r\n", 2, {1234.5625}, 0, "\r\n"},
    {"64 zeros then 5: the limit splits them", zeros64 + "5\r\n", 128, {0, 5}, 0, "\r\n"},
    {"the end of the data gives zero without fault", "7\r\n", 128, {7, 0, 0}, 0, ""},
    {"a Ctrl-Z ends the data", "7 \x1A 8\r\n", 128, {7, 0, 0}, 0, "\x1A 8\r\n"},
    {"an invalid token", "3,25 4", 128, {0}, invalidNumber, " 4"},
    {"after an invalid token nothing is read", "12abc 4", 128, {0, 0}, invalidNumber, " 4"},
};

TEST(RealParse, ReadsTokensFromAHandle) {
  for (const auto& c : readCases) {
    SCOPED_TRACE(c.what);
    ReadingHandle in(c.input, c.chunk);
    for (const double expected : c.values) {
      EXPECT_EQ(hexOf(readReal(in.handle)), hexOf(realNear(expected)));
    }
    EXPECT_EQ(in.io.code, c.io);
    in.io.code = 0;
    EXPECT_EQ(in.unread(), c.unread);
  }
}

TEST(RealParse, ReadsNothingWhileTheIoResultIsSet) {
  ReadingHandle in(" 2.5 ");
  in.io.code = 3;
  EXPECT_EQ(hexOf(readReal(in.handle)), hexOf(Real{}));
  EXPECT_EQ(in.io.code, 3);
  in.io.code = 0;
  EXPECT_EQ(in.unread(), " 2.5 ");
}

TEST(RealParse, AFailedRefillInsideATokenKeepsItsOwnCode) {
  ReadingHandle in("2,5", 2);
  ASSERT_EQ(peekChar(in.handle), '2');  // the first chunk is in
  in.device.readFailure = 152;
  EXPECT_EQ(hexOf(readReal(in.handle)), hexOf(Real{}));
  EXPECT_EQ(in.io.code, 152);
}

}  // namespace
