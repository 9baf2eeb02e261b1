// Pictures of 16 colours as PNG files: colour-mapped, with the 16 palette
// colours as the colour map and one palette index per pixel, so the file
// keeps the screen's own colour numbers. The graphics screen (640x480) and
// the PC screen's pictures in either mode are written this way, and so is any
// other colour-mapped picture of up to 256 colours.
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
#include "platform/indexed_picture.h"

// False (and `png` empty) if the encoder failed.
bool encodePng(const IndexedPicture& picture, std::vector<std::uint8_t>& png);
bool encodePng(const Framebuffer& screen, const std::array<PaletteColour, 16>& palette,
               std::vector<std::uint8_t>& png);

// width x height indices into `colours` (1 to 256 entries), row by row. False
// (and `png` empty) if the encoder failed or the sizes do not agree.
bool encodeColourMappedPng(int width, int height, const std::vector<std::uint8_t>& indices,
                           const std::vector<PaletteColour>& colours, std::vector<std::uint8_t>& png);

// False if the picture could not be encoded or the file not written in full.
bool writePngFile(const std::string& path, const IndexedPicture& picture);
bool writePngFile(const std::string& path, const Framebuffer& screen, const std::array<PaletteColour, 16>& palette);
