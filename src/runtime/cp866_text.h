// Console texts are CP866 bytes. cp866 turns a UTF-8 literal of ASCII and
// Russian letters into those bytes at compile time, so the source stays
// readable and a character outside that set fails to compile.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

template <std::size_t N>
struct Cp866Text {
  std::array<char, N> bytes{};
  std::size_t length = 0;

  constexpr std::string_view view() const { return {bytes.data(), length}; }
  constexpr operator std::string_view() const { return view(); }
};

namespace cp866_detail {

// CP866: А-Я at 80h-9Fh, а-п at A0h-AFh, р-я at E0h-EFh, Ё F0h, ё F1h.
consteval char cyrillicByte(unsigned codePoint) {
  if (codePoint >= 0x410 && codePoint <= 0x42F) return static_cast<char>(0x80 + (codePoint - 0x410));
  if (codePoint >= 0x430 && codePoint <= 0x43F) return static_cast<char>(0xA0 + (codePoint - 0x430));
  if (codePoint >= 0x440 && codePoint <= 0x44F) return static_cast<char>(0xE0 + (codePoint - 0x440));
  if (codePoint == 0x401) return static_cast<char>(0xF0);
  if (codePoint == 0x451) return static_cast<char>(0xF1);
  throw "character has no place in the console texts";
}

}  // namespace cp866_detail

template <std::size_t N>
consteval Cp866Text<N> cp866(const char (&utf8)[N]) {
  Cp866Text<N> text;
  for (std::size_t i = 0; i + 1 < N;) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      text.bytes[text.length++] = static_cast<char>(lead);
      i += 1;
    } else if ((lead & 0xE0) == 0xC0 && i + 2 < N) {
      const unsigned codePoint = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
      text.bytes[text.length++] = cp866_detail::cyrillicByte(codePoint);
      i += 2;
    } else {
      throw "only ASCII and two-byte UTF-8 letters are expected";
    }
  }
  return text;
}
