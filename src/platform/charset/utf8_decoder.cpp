/*
 * Decodes UTF-8 as a small state machine: a lead byte sets the continuation bytes due, the first
 * bits and the smallest value allowed, and each continuation adds six bits. A caller of feed has
 * to pass the same byte again when the step asks for it, as decodeUtf8 does.
 */
#include "platform/charset/utf8_decoder.h"

namespace {

bool isContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

Utf8Decoder::Step Utf8Decoder::feed(std::uint8_t byte) {
  if (remaining_ > 0) {
    if (isContinuation(byte)) {
      return finishContinuation(byte);
    }
    // Cleared first, so the repeated byte is read as the start of a character and cannot ask for
    // another repeat.
    remaining_ = 0;
    return {.codePoint = std::nullopt, .reprocess = true};
  }
  if (byte < 0x80) {
    return {.codePoint = byte};
  }
  // C0h and C1h could only start overlong forms; F5h and above lie past U+10FFFF.
  if (byte >= 0xC2 && byte <= 0xDF) {
    remaining_ = 1, codePoint_ = byte & 0x1F, minimum_ = 0x80;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    remaining_ = 2, codePoint_ = byte & 0x0F, minimum_ = 0x800;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    remaining_ = 3, codePoint_ = byte & 0x07, minimum_ = 0x10000;
  }
  return {};
}

Utf8Decoder::Step Utf8Decoder::finishContinuation(std::uint8_t byte) {
  codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
  if (--remaining_ > 0) {
    return {};
  }
  const bool surrogate = codePoint_ >= 0xD800 && codePoint_ <= 0xDFFF;
  // E0h 80h 80h gathers 0, below the minimum 800h, and is dropped as overlong.
  if (codePoint_ < minimum_ || surrogate || codePoint_ > 0x10FFFF) {
    return {};
  }
  return {.codePoint = codePoint_};
}

std::u32string decodeUtf8(std::string_view utf8) {
  std::u32string out;
  Utf8Decoder decoder;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto step = decoder.feed(static_cast<std::uint8_t>(utf8[i]));
    if (step.reprocess) {
      --i;
      continue;
    }
    if (step.codePoint) {
      out += *step.codePoint;
    }
  }
  return out;
}
