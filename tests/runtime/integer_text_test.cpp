/*
 * Checks the way from text to 32-bit integers and back, first on bare tokens, then through handles
 * over memory. parseInteger reports bad text as an empty optional, whereas readInteger returns 0
 * and puts invalidNumber in the IO result. A result that is set blocks further reads until someone
 * clears it, so the tests reset it before they look at the unread text.
 */
#include "runtime/integer_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/handle_over_memory.h"

namespace {

struct ParseCase {
  const char* token;
  std::optional<std::int32_t> value;
};

// Decimal tokens must fit the signed range, sign included: 2147483648 fails, but with a minus it
// is the smallest integer. Hex tokens may use all 32 bits and wrap, so $FFFFFFFF is -1, while
// $100000000 needs a 33rd bit and fails.
const ParseCase parseCases[] = {
    {"2", 2},
    {"+1", 1},
    {"-0", 0},
    {"$10", 16},
    {"$ff", 255},
    {"$FFFFFFFF", -1},
    {"65537", 65537},
    {"2147483647", 2147483647},
    {"-2147483648", INT32_MIN},
    {"0000000000000000000000000000007", 7},
    {"$00000000012", 18},            // leading zeros do not count as bits
    {"+$10", 16},
    {"-$1", -1},
    {"-$FFFFFFFF", 1},               // the negation of -1
    {"$80000000", INT32_MIN},
    {"-$80000000", INT32_MIN},       // negating the smallest wraps to itself
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999999999999", std::nullopt},
    {"$100000000", std::nullopt},
    {"1.5", std::nullopt},
    {"1e3", std::nullopt},
    {"12x", std::nullopt},
    {"+", std::nullopt},
    {"-", std::nullopt},
    {"$", std::nullopt},
    {"-$", std::nullopt},
    {"$-1", std::nullopt},
    {"--1", std::nullopt},
    {"+-1", std::nullopt},
    {"$1G", std::nullopt},
    {"0x10", std::nullopt},
    {"1$", std::nullopt},
    {"", std::nullopt},
};

TEST(IntegerText, ParsesTheIntegerSyntax) {
  for (const auto& c : parseCases) {
    EXPECT_EQ(parseInteger(c.token), c.value) << "token \"" << c.token << '"';
  }
}

struct ReadCase {
  const char* what;
  std::string input;
  // The number of bytes the device gives per refill; 2 splits " -123456" into " -", "12", "34" and
  // "56".
  std::size_t chunk;
  std::int32_t value;
  std::uint16_t io;
  std::string unread;
};

// A token ends after 32 characters, which is why 32 zeros read as 0 and leave the 1 for the next
// read. An invalid token is consumed whole, "abc" included. Running out of data, or meeting Ctrl-Z
// first, gives 0 without an error.
const ReadCase readCases[] = {
    {"a number and its line end", "  65537\r\n", 128, 65537, 0, "\r\n"},
    {"empty lines are skipped", "\r\n\r\n  $2 more", 128, 2, 0, " more"},
    {"a token across refills", " -123456\r\n", 2, -123456, 0, "\r\n"},
    {"32 zeros then 1: 0, the 1 stays", std::string(32, '0') + "1\r\n", 128, 0, 0, "1\r\n"},
    {"an invalid token", "12abc\r\n", 128, 0, invalidNumber, "\r\n"},
    {"the end of the data", "   ", 128, 0, 0, ""},
    {"a Ctrl-Z before the token", " \x1A" "5", 128, 0, 0, "\x1A" "5"},
};

TEST(IntegerText, ReadsTheNextToken) {
  for (const auto& c : readCases) {
    SCOPED_TRACE(c.what);
    ReadingHandle in(c.input, c.chunk);
    EXPECT_EQ(readInteger(in.handle), c.value);
    EXPECT_EQ(in.io.code, c.io);
    in.io.code = 0;
    EXPECT_EQ(in.unread(), c.unread);
  }
}

TEST(IntegerText, ReadsNothingWhileTheIoResultIsSet) {
  ReadingHandle in("17 ");
  in.io.code = invalidNumber;
  EXPECT_EQ(readInteger(in.handle), 0);
  EXPECT_EQ(in.io.code, invalidNumber);
  in.io.code = 0;
  EXPECT_EQ(in.unread(), "17 ");
}

TEST(IntegerText, AFailedRefillInsideATokenKeepsItsOwnCode) {
  // With chunks of 2 the buffer holds "1x", and "45" needs the refill that fails. "1x" alone is an
  // invalid number, but its code must not replace the device's 161.
  ReadingHandle in("1x45", 2);
  ASSERT_EQ(peekChar(in.handle), '1');  // the first chunk is in
  in.device.readFailure = 161;
  EXPECT_EQ(readInteger(in.handle), 0);
  EXPECT_EQ(in.io.code, 161);
}

struct WriteCase {
  std::int32_t n;
  int width;
  const char* text;
};

// The width is a minimum: 42 in 5 columns gets three blanks in front, and zero or a negative width
// adds none. INT32_MIN has its own row because its magnitude does not fit in a signed 32-bit
// integer.
const WriteCase writeCases[] = {
    {1, 0, "1"},
    {-5, 0, "-5"},
    {0, 0, "0"},
    {2147483647, 0, "2147483647"},
    {INT32_MIN, 0, "-2147483648"},
    {42, 5, "   42"},
    {-7, 3, " -7"},
    {-123, 2, "-123"},  // never cut
    {9, -4, "9"},
};

TEST(IntegerText, WritesRightAlignedInTheField) {
  for (const auto& c : writeCases) {
    // A new handle for each row, so that written() holds this number alone.
    WritingHandle out;
    writeInteger(out.handle, c.n, c.width);
    EXPECT_EQ(out.written(), c.text) << c.n << " width " << c.width;
  }
}

}  // namespace
