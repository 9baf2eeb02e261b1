// The groups of CP866 bytes whose glyphs both drawn fonts are checked by
// (letters and digits keep a free column to the right, capitals and digits
// stay above the baseline, Cyrillic letters must differ), and the two-digit
// hex form a failed check names a byte by.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

inline std::string hex(int code) {
  static constexpr char digits[] = "0123456789ABCDEF";
  return {digits[(code >> 4) & 15], digits[code & 15]};
}

// Every code of the inclusive ranges, in order.
inline std::vector<int> codes(std::initializer_list<std::pair<int, int>> ranges) {
  std::vector<int> all;
  for (const auto& [first, last] : ranges) {
    for (int code = first; code <= last; ++code) all.push_back(code);
  }
  return all;
}

inline const std::vector<int> lettersAndDigits =
    codes({{0x30, 0x39}, {0x41, 0x5A}, {0x61, 0x7A}, {0x80, 0xAF}, {0xE0, 0xF7}});
inline const std::vector<int> capitalsAndDigits =
    codes({{0x30, 0x39}, {0x41, 0x5A}, {0x80, 0x9F}, {0xF0, 0xF0}, {0xF2, 0xF2}, {0xF4, 0xF4}, {0xF6, 0xF6}});
inline const std::vector<int> cyrillicLetters = codes({{0x80, 0xAF}, {0xE0, 0xF7}});
