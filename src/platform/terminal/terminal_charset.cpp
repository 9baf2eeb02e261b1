#include "platform/terminal/terminal_charset.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include "platform/charset/cp866.h"
#include "platform/charset/utf8_decoder.h"

namespace {

// What nl_langinfo calls plain ASCII (the C and POSIX locales).
constexpr std::string_view asciiCodeset = "ANSI_X3.4-1968";
constexpr char missingGlyph = '?';

bool isUtf8Name(std::string_view codeset) { return codeset == "UTF-8" || codeset == "utf8"; }

// The code point in the set, or '?' when the set has no character for it
// (or one longer than an EncodedCharacter holds).
EncodedCharacter encodeIn(iconv_t conversion, char32_t codePoint) {
  EncodedCharacter utf8 = utf8Of(codePoint);
  EncodedCharacter out;
  char* in = utf8.bytes.data();
  std::size_t inLeft = utf8.size;
  char* outNext = out.bytes.data();
  std::size_t outLeft = out.bytes.size();
  iconv(conversion, nullptr, nullptr, nullptr, nullptr);
  if (iconv(conversion, &in, &inLeft, &outNext, &outLeft) == static_cast<std::size_t>(-1) ||
      iconv(conversion, nullptr, nullptr, &outNext, &outLeft) == static_cast<std::size_t>(-1)) {
    return utf8Of(missingGlyph);
  }
  out.size = static_cast<std::uint8_t>(outNext - out.bytes.data());
  return out;
}

}  // namespace

TerminalCharset TerminalCharset::utf8() { return TerminalCharset(); }

std::optional<TerminalCharset> TerminalCharset::named(std::string_view codeset) {
  if (isUtf8Name(codeset)) {
    return utf8();
  }
  const std::string name(codeset);
  const iconv_t conversion = iconv_open(name.c_str(), "UTF-8");
  if (conversion == reinterpret_cast<iconv_t>(-1)) {
    return std::nullopt;
  }
  TerminalCharset charset;
  charset.codeset_ = name;
  for (int byte = 0; byte < 256; ++byte) {
    charset.glyphs_[byte] = encodeIn(conversion, cp866Glyph(static_cast<std::uint8_t>(byte)));
  }
  iconv_close(conversion);
  return charset;
}

TerminalCharset TerminalCharset::ofLocale() {
  // The program's own character classes stay those of the C locale: the
  // environment's locale is taken only long enough to ask for its set.
  const std::string previous = setlocale(LC_CTYPE, nullptr);
  // previous is a copy because this call may overwrite the string setlocale returned.
  const char* chosen = setlocale(LC_CTYPE, "");
  // Also copied, before the next setlocale can change what nl_langinfo points to.
  const std::string codeset = chosen != nullptr ? nl_langinfo(CODESET) : std::string(asciiCodeset);
  setlocale(LC_CTYPE, previous.c_str());
  if (codeset == asciiCodeset) {
    return utf8();
  }
  return named(codeset).value_or(utf8());
}

std::string TerminalCharset::fromUtf8(std::string_view utf8) const {
  if (isUtf8()) {
    return std::string(utf8);
  }
  std::string out;
  for (const char32_t codePoint : decodeUtf8(utf8)) {
    // ASCII bypasses the table, which holds drawn glyphs for control codes: a line feed must stay
    // one.
    if (codePoint < 0x80) {
      out += static_cast<char>(codePoint);
    } else if (const auto cp866 = cp866ByteOf(codePoint)) {
      out += glyphBytes(*cp866);
    } else {
      out += missingGlyph;
    }
  }
  return out;
}
