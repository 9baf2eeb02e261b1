// The 256 glyphs of CP866 as code points, indexed by byte (cp866_table.cpp
// lists them one per line).
#pragma once

#include <array>

extern const std::array<char32_t, 256> cp866GlyphTable;
