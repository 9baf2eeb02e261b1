/*
 * Checks how nextNumberToken cuts text into tokens, above all where a token, a separator or a
 * Ctrl-Z meets the end of a buffer. tokenCases reads from memory with a chosen refill size;
 * fileEdgeCases reads a real file, padded so that the text starts at a chosen offset. Both loops
 * collect tokens until an empty one and then compare what is left unread, because an empty token
 * alone does not tell the end of the data from a Ctrl-Z.
 */
#include "runtime/number_token.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/disk_file.h"
#include "support/handle_over_memory.h"
#include "support/in_scratch_directory.h"

namespace {

// chunk is the number of bytes a refill delivers and limit the longest token; a longer run is cut
// there and its rest becomes the next token.
struct TokenCase {
  const char* what;
  std::string input;
  std::size_t chunk;
  std::size_t limit;
  std::vector<std::string> tokens;  // until the first empty token
  std::string unread;               // what is left after that
};

const std::string zeros32(32, '0');
// Under the limit of 64 the first token is 35 ones and 29 twos, and the second is the remaining
// six twos.
const std::string digits70 = std::string(35, '1') + std::string(35, '2');

// Literals are split after some hex escapes because an escape takes in every hex digit that
// follows: "\x1A8" would be one character. With chunk 4, "   123456789 x" arrives as "   1",
// "2345", "6789" and " x", so its first token spans three refills.
const TokenCase tokenCases[] = {
    {"blanks, tabs and line ends separate tokens", " 12\t-3\r\n\r\n  4.5 \r\n", 128, 64, {"12", "-3", "4.5"}, ""},
    {"every control code separates, DEL does not", "1\x01" "2\x7F\x1F" "3", 128, 64, {"1", "2\x7F", "3"}, ""},
    {"bytes above 7Fh belong to the token", "\x80\xFF" "1 2", 128, 64, {"\x80\xFF" "1", "2"}, ""},
    {"a refill in the middle of a token does not end it", "   123456789 x", 4, 64, {"123456789", "x"}, ""},
    {"skipping goes on across refills", std::string(10, ' ') + "\r\n\r\n7", 3, 64, {"7"}, ""},
    {"32 zeros then 1: the limit cuts, the 1 is the next token", zeros32 + "1\r\n", 128, 32, {zeros32, "1"}, ""},
    {"the same text is one token under the real limit", zeros32 + "1\r\n", 128, 64, {zeros32 + "1"}, ""},
    {"the real limit cuts across refills", digits70, 7, 64, {digits70.substr(0, 64), digits70.substr(64)}, ""},
    {"Ctrl-Z ends the data and stays unread", "5 \x1A 6\r\n", 128, 64, {"5"}, "\x1A 6\r\n"},
    {"Ctrl-Z right after a token ends it", "7\x1A" "8", 128, 64, {"7"}, "\x1A" "8"},
    {"Ctrl-Z after skipped line ends", "\r\n\r\n\x1A" "9", 2, 64, {}, "\x1A" "9"},
    {"no token before the end of the data", " \r\n\t", 128, 64, {}, ""},
    {"an empty text", "", 128, 64, {}, ""},
};

TEST(NumberToken, SplitsTextIntoTokens) {
  for (const auto& c : tokenCases) {
    SCOPED_TRACE(c.what);
    ReadingHandle in(c.input, c.chunk);
    std::vector<std::string> tokens;
    for (std::string t; !(t = nextNumberToken(in.handle, c.limit)).empty();) {
      tokens.push_back(t);
    }
    EXPECT_EQ(tokens, c.tokens);
    EXPECT_EQ(in.unread(), c.unread);
    EXPECT_EQ(in.io.code, 0);
  }
}

TEST(NumberToken, TheCharacterEndingATokenStaysUnread) {
  ReadingHandle in("42\r\nnext");
  EXPECT_EQ(nextNumberToken(in.handle, 32), "42");
  EXPECT_EQ(in.unread(), "\r\nnext");
}

TEST(NumberToken, ReadsNothingWhileTheIoResultIsSet) {
  ReadingHandle in("  12 ");
  in.io.code = 2;
  EXPECT_EQ(nextNumberToken(in.handle, 32), "");
  // The leading blanks must still be there afterwards: a set code prevents even the skipping.
  in.io.code = 0;
  EXPECT_EQ(in.unread(), "  12 ");
}

// A file is read from the system in large pieces and handed to the handle
// 128 bytes a refill: tokens, line ends and a Ctrl-Z placed at either edge
// come out as anywhere else.
struct FileEdgeCase {
  const char* what;
  std::size_t at;            // where `text` begins in the file; blank lines before it
  std::string text;
  std::size_t limit;
  std::vector<std::string> tokens;  // until the first empty token
  std::string unread;               // what is left after that
};

constexpr std::size_t handleEdge = 128;
constexpr std::size_t readAheadEdge = DiskFile::readAheadSize;
// Exactly 64 digits. Placed 64 bytes before the read-ahead's edge, they reach limit and edge
// together, and "99" starts the next piece.
const std::string digits64 = std::string(60, '1') + "2222";

// At handleEdge - 2, which is 126, "12345" has its 1 and 2 before the edge and 345 after it.
const FileEdgeCase fileEdgeCases[] = {
    {"a token across the handle's edge", handleEdge - 2, "12345 6", 64, {"12345", "6"}, ""},
    {"a token ending at the handle's edge", handleEdge - 4, "1234 5", 64, {"1234", "5"}, ""},
    {"a token across the read-ahead's edge", readAheadEdge - 3, "-1.5e3\r\n7", 64, {"-1.5e3", "7"}, ""},
    {"a token starting at the read-ahead's edge", readAheadEdge, "42", 64, {"42"}, ""},
    {"the limit reached at the read-ahead's edge", readAheadEdge - 64, digits64 + "99", 64, {digits64, "99"}, ""},
    {"CR and LF on either side of the read-ahead's edge", readAheadEdge - 1, "\r\n8", 64, {"8"}, ""},
    {"Ctrl-Z at the handle's edge", handleEdge - 1, "7\x1A" "8", 64, {"7"}, "\x1A" "8"},
    {"Ctrl-Z at the read-ahead's edge", readAheadEdge, "\x1A" "9 10", 64, {}, "\x1A" "9 10"},
    {"the end of the file at the read-ahead's edge", readAheadEdge - 2, "11", 64, {"11"}, ""},
};

std::string blankLinesOf(std::size_t size) {
  std::string lines(size, ' ');
  // Puts CR LF at offsets 0 and 1, 40 and 41, and so on. The bound keeps both inside the string,
  // whose length stays `size`, so the case's text starts at exactly that offset.
  for (std::size_t i = 1; i < size; i += 40) {
    lines[i - 1] = '\r';
    lines[i] = '\n';
  }
  return lines;
}

using NumberTokenInFile = InScratchDirectory;

TEST_F(NumberTokenInFile, TokensAtTheBufferEdgesReadAsAnywhereElse) {
  for (const auto& c : fileEdgeCases) {
    SCOPED_TRACE(c.what);
    writeFile("Coef.txt", blankLinesOf(c.at) + c.text);
    IoResult io;
    TextHandle handle(io);
    bindTextFile(handle, "Coef.txt");
    openTextForReading(handle);
    ASSERT_EQ(io.code, 0);
    std::vector<std::string> tokens;
    for (std::string t; !(t = nextNumberToken(handle, c.limit)).empty();) {
      tokens.push_back(t);
    }
    std::string unread;
    // Reading by character goes on through a Ctrl-Z, so the text behind it is collected too.
    for (int next = peekChar(handle); next != endOfText; next = peekChar(handle)) {
      unread += static_cast<char>(next);
      skipChar(handle);
    }
    EXPECT_EQ(tokens, c.tokens);
    EXPECT_EQ(unread, c.unread);
    EXPECT_EQ(io.code, 0);
    // The next case writes the same file name again, so the handle is closed first.
    closeTextFile(handle);
  }
}

}  // namespace
