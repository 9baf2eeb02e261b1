/*
 * Works out the keys a byte stream should give and finds where two key lists part. plainKeys walks
 * the stream once: bytes from 80h up go through utf8At and then the glyph table, lower ones are
 * matched directly. The table is the only state kept between calls and does not change once built,
 * so the result depends on the stream and its source alone. firstDifference then sets a decoder's
 * keys against such a list.
 */
#include "plain_key_model.h"

#include <algorithm>
#include <array>
#include <utility>

#include "fuzz_check.h"
#include "platform/charset/cp866.h"

namespace {

constexpr std::uint8_t ctrlC = 0x03;
constexpr std::uint8_t backspace = 0x08;
constexpr std::uint8_t lineFeed = 0x0A;
constexpr std::uint8_t enter = 0x0D;
constexpr std::uint8_t del = 0x7F;

// The CP866 byte of each code point from 80h up that the table shows.
const std::array<std::optional<std::uint8_t>, 0x10000>& byteOfGlyph() {
  static const auto table = [] {
    std::array<std::optional<std::uint8_t>, 0x10000> bytes{};
    for (int b = 0; b < 256; ++b) {
      const char32_t glyph = cp866Glyph(static_cast<std::uint8_t>(b));
      // Glyphs below 80h are left out because plainKeys handles those bytes without the table; the
      // upper bound keeps the index inside the array.
      if (glyph >= 0x80 && glyph < bytes.size()) {
        FUZZ_CHECK(!bytes[glyph], "two bytes show the glyph " + std::to_string(glyph));
        bytes[glyph] = static_cast<std::uint8_t>(b);
      }
    }
    return bytes;
  }();
  return table;
}

// A strict UTF-8 reading at `at`: the code point and the length, or nothing
// for a byte that begins no valid character.
std::optional<std::pair<char32_t, std::size_t>> utf8At(const std::vector<std::uint8_t>& s, std::size_t at) {
  const std::uint8_t lead = s[at];
  std::size_t length = 0;
  char32_t cp = 0;
  char32_t lowest = 0;
  if (lead >= 0xC0 && lead < 0xE0) {
    length = 2, cp = lead & 0x1Fu, lowest = 0x80;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3, cp = lead & 0x0Fu, lowest = 0x800;
  } else if (lead >= 0xF0 && lead < 0xF8) {
    length = 4, cp = lead & 0x07u, lowest = 0x10000;
  } else {
    return std::nullopt;
  }
  // A character cut off by the end of the stream is invalid; this must come before the loop, which
  // reads s[at + k] unchecked.
  if (at + length > s.size()) return std::nullopt;
  for (std::size_t k = 1; k < length; ++k) {
    if ((s[at + k] & 0xC0u) != 0x80u) return std::nullopt;
    cp = (cp << 6) | (s[at + k] & 0x3Fu);
  }
  // The lowest bound refuses overlong forms: C1 BF decodes to 7Fh, below 80h.
  if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  return std::pair{cp, length};
}

}  // namespace

bool sameKey(const Key& a, const Key& b) { return a.kind == b.kind && a.code == b.code; }

std::string describe(const Key& key) {
  return key.kind == KeyKind::character ? "char " + std::to_string(key.code)
                                        : "kind " + std::to_string(static_cast<int>(key.kind));
}

std::optional<std::string> firstDifference(const std::vector<Key>& got, const std::vector<Key>& expected) {
  // Runs to the longer length, so a missing or surplus key at the end counts as a difference and
  // shows as "none".
  for (std::size_t k = 0; k < std::max(got.size(), expected.size()); ++k) {
    if (k >= got.size() || k >= expected.size() || !sameKey(got[k], expected[k])) {
      return "key " + std::to_string(k) + ": " + (k < got.size() ? describe(got[k]) : "none") + ", expected " +
             (k < expected.size() ? describe(expected[k]) : "none");
    }
  }
  return std::nullopt;
}

std::vector<Key> plainKeys(const std::vector<std::uint8_t>& s, KeySource source) {
  std::vector<Key> keys;
  const bool pipe = source == KeySource::pipe;
  for (std::size_t i = 0; i < s.size();) {
    const std::uint8_t b = s[i];
    if (b >= 0x80) {
      if (const auto character = utf8At(s, i)) {
        const auto& table = byteOfGlyph();
        if (character->first < table.size() && table[character->first] && *table[character->first] >= 0x20) {
          keys.push_back({KeyKind::character, *table[character->first]});
        }
        // The whole character is passed over even when it gave no key.
        i += character->second;
      } else {
        // Only one byte is dropped, so what follows is read afresh: E2 41 still gives the key 41h.
        ++i;
      }
      continue;
    }
    if (b == 0x00) {
      keys.push_back({KeyKind::noCharacter, 0});
    } else if (b == enter || (pipe && b == lineFeed)) {
      // Only an LF right after a CR is swallowed: from a pipe, CR LF LF gives two Enters.
      if (!(b == lineFeed && i > 0 && s[i - 1] == enter)) {
        keys.push_back({KeyKind::character, enter});
      }
    } else if (!pipe && b == ctrlC) {
      // the break key
    } else if (!pipe && b == del) {
      keys.push_back({KeyKind::character, backspace});
    } else {
      keys.push_back({KeyKind::character, b});
    }
    ++i;
  }
  return keys;
}

