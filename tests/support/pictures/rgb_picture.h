// A picture as red, green and blue per pixel, row by row: what a screenshot
// of a window gives, and what a colour-mapped PNG becomes once each index is
// looked up in the file's own colour map. Two pictures of the same screen
// compare equal pixel for pixel whatever palette numbering each side used.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/framebuffer.h"

inline bool operator==(PaletteColour a, PaletteColour b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<PaletteColour> pixels;

  RgbPicture() = default;
  RgbPicture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), PaletteColour{0, 0, 0}) {}

  PaletteColour at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  void set(int x, int y, PaletteColour colour) { pixels[static_cast<std::size_t>(y * width + x)] = colour; }
  bool allBlack() const;
};

// Any PNG (colour-mapped ones through their colour map); nothing if the file
// cannot be read or decoded, with the reason in `error`.
std::optional<RgbPicture> readPngPicture(const std::string& path, std::string& error);

// False if the file could not be written.
bool writePngPicture(const std::string& path, const RgbPicture& picture);
