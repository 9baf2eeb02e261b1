// The terminal's character sets other than UTF-8: CP866 text out in the set
// and keys typed in the set back to CP866, through iconv.
#include "platform/terminal/terminal_charset.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/terminal/key_decoder.h"

namespace {

// The CP866 bytes of the Russian alphabet: А-п, р-я, Ё and ё.
std::vector<std::uint8_t> cyrillicLetters() {
  std::vector<std::uint8_t> letters;
  for (int byte = 0x80; byte <= 0xAF; ++byte) letters.push_back(static_cast<std::uint8_t>(byte));
  for (int byte = 0xE0; byte <= 0xF1; ++byte) letters.push_back(static_cast<std::uint8_t>(byte));
  return letters;
}

// The characters keyed in as bytes, as the terminal keyboard decodes them.
std::string typedIn(const TerminalCharset& charset, const std::string& bytes) {
  KeyDecoder decoder(KeySource::terminal, charset);
  for (const char byte : bytes) decoder.feed(static_cast<std::uint8_t>(byte));
  std::string keys;
  while (const auto key = decoder.nextKey()) {
    keys += key->kind == KeyKind::character ? static_cast<char>(key->code) : '#';
  }
  return keys;
}

TEST(TerminalCharset, RussianLettersGoOutAndComeBackInEachSet) {
  for (const char* name : {"KOI8-R", "CP1251", "ISO-8859-5", "CP866", "EUC-JP", "GB18030"}) {
    SCOPED_TRACE(name);
    const std::optional<TerminalCharset> charset = TerminalCharset::named(name);
    ASSERT_TRUE(charset.has_value());
    std::string sent;
    std::string expected;
    for (const std::uint8_t letter : cyrillicLetters()) {
      EXPECT_NE(charset->glyphBytes(letter), "?") << std::hex << int{letter};
      sent += charset->glyphBytes(letter);
      expected += static_cast<char>(letter);
    }
    EXPECT_EQ(typedIn(*charset, sent), expected);
  }
}

TEST(TerminalCharset, KnownBytesOfTheSingleByteSets) {
  const struct {
    const char* name;
    std::string pi;           // "П", CP866 8Fh
    std::string doubleLine;   // "═", CP866 CDh
  } cases[] = {
      {"KOI8-R", "\xf0", "\xa0"},
      {"CP1251", "\xcf", "?"},
      {"ISO-8859-5", "\xbf", "?"},
      {"CP866", "\x8f", "\xcd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TerminalCharset charset = *TerminalCharset::named(c.name);
    EXPECT_EQ(charset.glyphBytes(0x8F), c.pi);
    EXPECT_EQ(charset.glyphBytes(0xCD), c.doubleLine);
    EXPECT_EQ(charset.glyphBytes('7'), "7");
  }
}

TEST(TerminalCharset, KeysOutsideCp866AreIgnored) {
  // CP1251 80h is U+0402, which CP866 lacks; KOI8-R 9Ah is U+00A0, CP866 FFh.
  EXPECT_EQ(typedIn(*TerminalCharset::named("CP1251"), "1\x80" "2"), "12");
  EXPECT_EQ(typedIn(*TerminalCharset::named("KOI8-R"), "\x9a"), "\xff");
  // A Chinese character in GB18030, two bytes the second of which is ASCII-like,
  // gives no key at all, and the next key comes through.
  EXPECT_EQ(typedIn(*TerminalCharset::named("GB18030"), "\xd6\x50z"), "z");
}

TEST(TerminalCharset, BrokenMultiByteInputIsDroppedAndTheNextCharacterKept) {
  const TerminalCharset eucJp = *TerminalCharset::named("EUC-JP");
  const std::string pi = eucJp.glyphBytes(0x8F);
  ASSERT_EQ(pi.size(), 2u);
  // A lead byte cut short by an ASCII key: that key and the next letter count.
  EXPECT_EQ(typedIn(eucJp, pi.substr(0, 1) + "5" + pi), "5\x8f");
}

TEST(TerminalCharset, MessagesAreWrittenInTheSet) {
  const TerminalCharset koi8 = *TerminalCharset::named("KOI8-R");
  EXPECT_EQ(koi8.fromUtf8("mesh3: '\u041f\u2192\u20ac' x\r\n"), "mesh3: '\xf0?" "?' x\r\n");
  EXPECT_EQ(TerminalCharset::utf8().fromUtf8("\u20ac\n"), "\u20ac\n");
}

TEST(TerminalCharset, UnknownSetIsNone) {
  EXPECT_FALSE(TerminalCharset::named("NO-SUCH-SET").has_value());
  EXPECT_TRUE(TerminalCharset::named("UTF-8")->isUtf8());
}

}  // namespace
