// The character set a terminal speaks: UTF-8, or the set of a locale that is
// not UTF-8 (KOI8-R, CP1251, ISO-8859-5, CP866 and the rest iconv knows).
// The program's text is CP866; this gives the bytes the terminal needs for
// each CP866 glyph, and names the set for decoding the keys typed in it
// (CharacterDecoder).
//
//   const TerminalCharset charset = TerminalCharset::ofLocale();
//   out += charset.glyphBytes(0x8F);   // "П" in the terminal's set
//
// A glyph the set lacks is written as '?'. In the C or POSIX locale (plain
// ASCII) the terminal is taken to speak UTF-8, as today's terminals do.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/charset/cp866.h"

class TerminalCharset {
 public:
  static TerminalCharset utf8();
  // The set iconv knows by this name; empty if iconv knows none.
  static std::optional<TerminalCharset> named(std::string_view codeset);
  // The set of the locale the environment chooses for LC_CTYPE (LC_ALL,
  // LC_CTYPE, LANG): nl_langinfo(CODESET) after setlocale(LC_CTYPE, ""),
  // the program's own locale put back at once. UTF-8 for C, POSIX, a locale
  // that does not exist or a set iconv does not know. Not for use while
  // other threads run (setlocale).
  static TerminalCharset ofLocale();

  bool isUtf8() const { return codeset_.empty(); }
  // The iconv name of a set that is not UTF-8; empty for UTF-8.
  const std::string& codeset() const { return codeset_; }
  std::string_view glyphBytes(std::uint8_t cp866) const { return glyphs_[cp866].view(); }
  // UTF-8 text (a message for standard error) in this set: ASCII as it is,
  // other characters through their CP866 glyph, '?' where there is none.
  std::string fromUtf8(std::string_view utf8) const;

 private:
  TerminalCharset() = default;

  std::string codeset_;
  // Indexed by CP866 byte; UTF-8's are the compile-time table.
  std::array<EncodedCharacter, 256> glyphs_ = cp866GlyphsInUtf8;
};
