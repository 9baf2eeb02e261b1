// The line-graphics bytes of CP866 (B3-DA) and where their lines leave the
// cell: upwards, downwards, to the left and to the right, each 0 (no line),
// 1 (single) or 2 (double). Both drawn fonts are checked against it.
#pragma once

#include <array>

struct LineGraphic {
  int code;
  const char* arms;  // up, down, left, right
};

inline constexpr std::array<LineGraphic, 40> lineGraphics = {{
    {0xB3, "1100"}, {0xB4, "1110"}, {0xB5, "1120"}, {0xB6, "2210"}, {0xB7, "0210"}, {0xB8, "0120"}, {0xB9, "2220"},
    {0xBA, "2200"}, {0xBB, "0220"}, {0xBC, "2020"}, {0xBD, "2010"}, {0xBE, "1020"}, {0xBF, "0110"}, {0xC0, "1001"},
    {0xC1, "1011"}, {0xC2, "0111"}, {0xC3, "1101"}, {0xC4, "0011"}, {0xC5, "1111"}, {0xC6, "1102"}, {0xC7, "2201"},
    {0xC8, "2002"}, {0xC9, "0202"}, {0xCA, "2022"}, {0xCB, "0222"}, {0xCC, "2202"}, {0xCD, "0022"}, {0xCE, "2222"},
    {0xCF, "1022"}, {0xD0, "2011"}, {0xD1, "0122"}, {0xD2, "0211"}, {0xD3, "2001"}, {0xD4, "1002"}, {0xD5, "0102"},
    {0xD6, "0201"}, {0xD7, "2211"}, {0xD8, "1122"}, {0xD9, "1010"}, {0xDA, "0101"},
}};
