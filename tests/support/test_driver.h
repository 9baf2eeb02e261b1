// Graphics driver images for tests, built with the same encoder the build's
// tool uses (support/scratch_directory.h gives the directories to put them in).
//
// The test font is not the program's font: every glyph but the blank (20h)
// and 00h is a box (top and bottom rows and the outer columns set) with the
// character's code in its fourth row, so text extents are exact cells and
// different characters give different pixels.
#pragma once

#include <string>
#include <vector>

#include "screen/driver_format.h"
#include "support/scratch_directory.h"

inline Font8x8 boxFont() {
  Font8x8 font{};
  for (std::size_t code = 1; code < glyphCount; ++code) {
    if (code == ' ') {
      continue;
    }
    for (std::size_t row = 0; row < glyphSize; ++row) {
      std::uint8_t bits = row == 0 || row == 7 ? 0xFF : 0x81;
      if (row == 3) {
        bits |= static_cast<std::uint8_t>((code << 1) & 0x7E);
      }
      font[code * glyphSize + row] = bits;
    }
  }
  return font;
}

inline Palette16 standardPalette() {
  return {{{0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
           {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
           {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
           {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}}};
}

inline DriverContents testDriverContents() {
  DriverContents contents;
  contents.name = "EGAVGA";
  contents.driverNumber = 9;
  contents.aspect = 10000;
  contents.modes = {{2, 640, 480, 16}};
  contents.palette = standardPalette();
  contents.font = boxFont();
  return contents;
}

inline std::vector<std::uint8_t> testDriverImage() { return encodeDriver(testDriverContents()); }

