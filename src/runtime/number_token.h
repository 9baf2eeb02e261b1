// Number tokens: how a number is found in the text of a handle.
//
// Both number reads take their text through nextNumberToken: blanks, line
// ends and other control codes in front are skipped across as many lines and
// buffer refills as it takes, then the run of characters up to the next
// control code or blank is the token. A Ctrl-Z or the end of the data before
// a token gives an empty token.
#pragma once

#include <cstddef>
#include <string>

#include "runtime/text_handle.h"

// Longest token of each number read; a longer run is cut there and its rest
// begins the next token.
inline constexpr std::size_t integerTokenLimit = 32;
inline constexpr std::size_t realTokenLimit = 64;

// The next token of at most limit characters, possibly empty. The character
// that ends it (a blank, a control code, a Ctrl-Z, or the one past the limit)
// stays unread.
std::string nextNumberToken(TextHandle& handle, std::size_t limit);

// I/O result of a number read whose token is not a number.
inline constexpr std::uint16_t invalidNumber = 106;

// Sets the I/O result to 106 and keeps the token and where it was read.
void rejectNumberToken(TextHandle& handle, std::string token, bool wholeNumberExpected);
