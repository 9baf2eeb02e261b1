#include "platform/terminal/character_decoder.h"

#include <iconv.h>

#include <cerrno>

namespace {

// No character set needs more bytes for one character.
constexpr std::size_t longestCharacter = 8;

}  // namespace

void CharacterDecoder::IconvClose::operator()(void* conversion) const { iconv_close(static_cast<iconv_t>(conversion)); }

CharacterDecoder::CharacterDecoder(const TerminalCharset& charset) {
  if (charset.isUtf8()) {
    return;
  }
  const iconv_t conversion = iconv_open("UTF-32LE", charset.codeset().c_str());
  if (conversion != reinterpret_cast<iconv_t>(-1)) {
    conversion_.reset(conversion);
  }
}

CharacterDecoder::Step CharacterDecoder::feed(std::uint8_t byte) {
  return conversion_ ? feedCharset(byte) : utf8_.feed(byte);
}

void CharacterDecoder::reset() {
  utf8_.reset();
  pending_.clear();
  if (conversion_) {
    iconv(static_cast<iconv_t>(conversion_.get()), nullptr, nullptr, nullptr, nullptr);
  }
}

CharacterDecoder::Step CharacterDecoder::feedCharset(std::uint8_t byte) {
  pending_.push_back(static_cast<char>(byte));
  unsigned char out[4];
  char* in = pending_.data();
  std::size_t inLeft = pending_.size();
  char* outNext = reinterpret_cast<char*>(out);
  std::size_t outLeft = sizeof out;
  const auto converted = iconv(static_cast<iconv_t>(conversion_.get()), &in, &inLeft, &outNext, &outLeft);
  if (converted != static_cast<std::size_t>(-1) || outLeft == 0) {
    pending_.clear();
    if (outLeft != 0) {
      return {};  // a shift sequence of a stateful set: no character yet
    }
    return {static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24), false};
  }
  if (errno == EINVAL && pending_.size() < longestCharacter) {
    return {};  // the character goes on in the next byte
  }
  // Invalid: the bytes before this one are dropped, this one may begin anew.
  const bool reprocess = pending_.size() > 1;
  reset();
  return {std::nullopt, reprocess};
}
