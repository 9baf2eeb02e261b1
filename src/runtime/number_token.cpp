#include "runtime/number_token.h"

#include <utility>

#include "platform/charset/control_codes.h"

namespace {

constexpr std::uint8_t blank = 0x20;

// Blanks and control codes separate tokens; Ctrl-Z is the end of the data.
bool separatesTokens(std::uint8_t c) { return c <= blank && c != control::ctrlZ; }

bool belongsToToken(int c) { return c != endOfText && c > blank; }

}  // namespace

std::string nextNumberToken(TextHandle& handle, std::size_t limit) {
  int c = skipCharsWhile(handle, separatesTokens);
  std::string token;
  // Nothing is looked at past the limit: the next character stays for the
  // next token, and no refill is asked for it.
  while (token.size() < limit && belongsToToken(c)) {
    token += static_cast<char>(c);
    skipChar(handle);
    if (token.size() < limit) {
      c = peekChar(handle);
    }
  }
  return token;
}

void rejectNumberToken(TextHandle& handle, std::string token, bool wholeNumberExpected) {
  handle.io.code = invalidNumber;
  handle.io.rejectedNumber =
      RejectedNumber{std::move(token), handle.boundName, wholeNumberExpected, handle.utf16Marked};
}
