// The graphics screen as the terminal is sent it: at the size it is shown, in
// its own pixels, as a colour-mapped picture (every image kind the terminal
// takes is made from this).
//
// At a whole-number scale each screen pixel becomes a square of pixels and
// the colours are the 16 of the palette, so the old screen stays crisp. Where
// even 1x does not fit, the screen is scaled down smoothly (each shown pixel
// the area-weighted average of the screen pixels it covers), and its colours
// are the averages that occur, as many as the terminal takes (256 at most);
// beyond that the rarer ones are replaced by the nearest of the most frequent.
// So is a picture at a whole scale for a terminal of fewer than 16 colours.
//
//   const PixelSize size = shownSizeFor({1920, 1080});  // 1280x960, scale 2
//   const ShownPicture picture = showScreen(screen, palette, size, 256);
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/framebuffer.h"

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

struct ShownPicture {
  int width = 0;
  int height = 0;
  std::vector<PaletteColour> colours;  // 1 to 256 entries
  std::vector<std::uint8_t> indices;   // width x height indices into colours, row by row
};

// The largest whole multiple of 640x480 that fits the area; where not even
// 640x480 fits, the largest 4:3 size that does (at least 4x3).
PixelSize shownSizeFor(PixelSize area);

// The screen at `size` in `mostColours` colours at most (1 to 256): scaled up
// by a whole number when size is such a multiple, otherwise scaled smoothly.
ShownPicture showScreen(const Framebuffer& screen, const std::array<PaletteColour, 16>& palette, PixelSize size,
                        int mostColours);
