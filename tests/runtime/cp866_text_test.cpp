#include "runtime/cp866_text.h"

#include <gtest/gtest.h>

namespace {

// The literal is built at compile time, so these are checked by the compiler;
// the bytes are those of the code page (А 80h, а A0h, п AFh, р E0h, я EFh,
// Ё F0h, ё F1h, № FCh, ─ C4h).
static_assert(cp866("Ввод 1").view() == "\x82\xa2\xae\xa4 1");
static_assert(cp866("АЯапряЁё").view() == "\x80\x9f\xa0\xaf\xe0\xef\xf0\xf1");
static_assert(cp866("№─").view() == "\xfc\xc4");
static_assert(cp866("").view().empty());

TEST(Cp866Text, EveryRussianLetterComesOutAsTheByteOfItsGlyph) {
  constexpr auto letters = cp866("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюяЁё");
  ASSERT_EQ(letters.view().size(), 66u);
  for (std::size_t i = 0; i < 64; ++i) {
    const auto byte = static_cast<std::uint8_t>(letters.view()[i]);
    EXPECT_EQ(cp866Glyph(byte), U'А' + i) << "letter " << i;
  }
  EXPECT_EQ(cp866Glyph(static_cast<std::uint8_t>(letters.view()[64])), U'Ё');
  EXPECT_EQ(cp866Glyph(static_cast<std::uint8_t>(letters.view()[65])), U'ё');
}

}  // namespace
