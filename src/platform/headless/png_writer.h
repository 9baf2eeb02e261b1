// The graphics screen as a PNG picture: 640x480 pixels, colour-mapped with
// the 16 palette colours as its colour map, one palette index per pixel, so
// the picture keeps the screen's own colour numbers. Any other colour-mapped
// picture (up to 256 colours, any size) is written the same way.
//
//   std::vector<std::uint8_t> bytes;
//   if (!encodePng(screen, palette, bytes)) ...   // in memory
//   if (!writePngFile("screen-001.png", screen, palette)) ...
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/framebuffer.h"

// False (and `png` empty) if the encoder failed.
bool encodePng(const Framebuffer& screen, const std::array<PaletteColour, 16>& palette,
               std::vector<std::uint8_t>& png);

// width x height indices into `colours` (1 to 256 entries), row by row. False
// (and `png` empty) if the encoder failed or the sizes do not agree.
bool encodeColourMappedPng(int width, int height, const std::vector<std::uint8_t>& indices,
                           const std::vector<PaletteColour>& colours, std::vector<std::uint8_t>& png);

// False if the picture could not be encoded or the file not written in full.
bool writePngFile(const std::string& path, const Framebuffer& screen, const std::array<PaletteColour, 16>& palette);
