/*
 * Makes the picture in one of two ways. A whole scale with room for the full palette repeats
 * screen pixels and keeps their palette indices; any other case averages colours by covered area
 * and then builds a colour table from the averages. shownSizeFor gives sizes that suit both ways,
 * and the averaging keeps floating-point channels until colourMapped rounds them once.
 */
#include "platform/terminal_graphics/shown_picture.h"

#include <algorithm>
#include <unordered_map>

namespace {

// A picture at a whole scale shows the palette's colours as they are.
constexpr int paletteSize = 16;

// The scale if both sides are the same whole multiple of the screen, else 0: 1280x960 gives 2,
// while 1280x480 gives 0 because the sides disagree.
int wholeScaleFor(PixelSize size) {
  if (size.width % screenWidth != 0 || size.height % screenHeight != 0) {
    return 0;
  }
  const int scale = size.width / screenWidth;
  return scale >= 1 && size.height / screenHeight == scale ? scale : 0;
}

ShownPicture scaledByWholeNumber(const Framebuffer& screen, const std::array<PaletteColour, 16>& palette, int scale) {
  ShownPicture picture{screenWidth * scale, screenHeight * scale, {palette.begin(), palette.end()}, {}};
  picture.indices.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
  auto out = picture.indices.begin();
  for (int y = 0; y < picture.height; ++y) {
    // Integer division repeats each source pixel: at scale 2, x = 0 and x = 1 both read screen
    // column 0. The mask keeps the index within the 16 palette entries.
    for (int x = 0; x < picture.width; ++x) {
      *out++ = screen.at(x / scale, y / scale) & 0x0F;
    }
  }
  return picture;
}

// How much of each source pixel along one axis falls into each shown pixel:
// the shown pixel i covers [i * ratio, (i + 1) * ratio) of the source.
struct Coverage {
  int first = 0;                // first source pixel covered
  std::vector<float> weights;   // of source pixels first, first + 1, ...; they sum to 1
};

std::vector<Coverage> coverageAlong(int sourceLength, int shownLength) {
  std::vector<Coverage> cover(static_cast<std::size_t>(shownLength));
  const double ratio = static_cast<double>(sourceLength) / shownLength;
  for (int i = 0; i < shownLength; ++i) {
    const double begin = i * ratio;
    // Held to the source length, so that rounding in the product cannot make the last pixel read
    // past the edge.
    const double end = std::min((i + 1) * ratio, static_cast<double>(sourceLength));
    Coverage& c = cover[static_cast<std::size_t>(i)];
    c.first = static_cast<int>(begin);
    for (int s = c.first; s < end; ++s) {
      const double overlap = std::min<double>(s + 1, end) - std::max<double>(s, begin);
      c.weights.push_back(static_cast<float>(overlap / (end - begin)));
    }
  }
  return cover;
}

using Rgb = std::array<float, 3>;

// The weight of a source pixel is the product of its share across and its share down, so the two
// axes are done one after the other. This costs a few additions per pixel and pass instead of a
// sum over the whole covered rectangle.
std::vector<Rgb> smoothlyScaled(const Framebuffer& screen, const std::array<PaletteColour, 16>& palette,
                                PixelSize size) {
  const std::vector<Coverage> across = coverageAlong(screenWidth, size.width);
  const std::vector<Coverage> down = coverageAlong(screenHeight, size.height);
  // Rows first: every screen row scaled to the shown width.
  std::vector<Rgb> rows(static_cast<std::size_t>(screenHeight) * static_cast<std::size_t>(size.width));
  for (int y = 0; y < screenHeight; ++y) {
    for (int x = 0; x < size.width; ++x) {
      const Coverage& c = across[static_cast<std::size_t>(x)];
      Rgb sum{};
      for (std::size_t k = 0; k < c.weights.size(); ++k) {
        const PaletteColour colour = palette[screen.at(c.first + static_cast<int>(k), y) & 0x0F];
        sum[0] += c.weights[k] * colour.red;
        sum[1] += c.weights[k] * colour.green;
        sum[2] += c.weights[k] * colour.blue;
      }
      rows[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) + static_cast<std::size_t>(x)] = sum;
    }
  }
  std::vector<Rgb> shown(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
  for (int y = 0; y < size.height; ++y) {
    // The second pass mixes the already narrowed rows, so its row stride is the shown width, not
    // the screen's.
    const Coverage& c = down[static_cast<std::size_t>(y)];
    for (int x = 0; x < size.width; ++x) {
      Rgb sum{};
      for (std::size_t k = 0; k < c.weights.size(); ++k) {
        const Rgb& row = rows[static_cast<std::size_t>(c.first + static_cast<int>(k)) * static_cast<std::size_t>(size.width) +
                              static_cast<std::size_t>(x)];
        for (int channel = 0; channel < 3; ++channel) {
          sum[static_cast<std::size_t>(channel)] += c.weights[k] * row[static_cast<std::size_t>(channel)];
        }
      }
      shown[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) + static_cast<std::size_t>(x)] = sum;
    }
  }
  return shown;
}

// One integer per colour serves as map key and sort key: red 1, green 2, blue 3 become 0x010203.
std::uint32_t packed(PaletteColour c) { return (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue; }
PaletteColour unpacked(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

// Adding a half before the cast rounds to nearest, 127.5 to 128; the clamp catches sums that
// rounding carried past 255.
std::uint8_t channel(float value) { return static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f)); }

// The squared distance orders colours as the true one would, without a root; at most 3 * 255 * 255
// = 195075, it fits an int.
int distance(PaletteColour a, PaletteColour b) {
  const int r = a.red - b.red, g = a.green - b.green, bl = a.blue - b.blue;
  return r * r + g * g + bl * bl;
}

// The colours that occur, most frequent first, at most `mostColours` of them;
// every pixel indexes its own colour or, past those, the nearest one kept.
ShownPicture colourMapped(const std::vector<Rgb>& shown, PixelSize size, int mostColours) {
  std::vector<std::uint32_t> pixels(shown.size());
  std::unordered_map<std::uint32_t, std::size_t> counts;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    pixels[i] = packed({channel(shown[i][0]), channel(shown[i][1]), channel(shown[i][2])});
    ++counts[pixels[i]];
  }
  std::vector<std::pair<std::size_t, std::uint32_t>> byFrequency;
  for (const auto& [colour, count] : counts) {
    byFrequency.emplace_back(count, colour);
  }
  // Equal counts are ordered by colour value, so the table does not depend on the hash map's order
  // and the same screen gives the same picture.
  std::sort(byFrequency.begin(), byFrequency.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  byFrequency.resize(std::min(byFrequency.size(), static_cast<std::size_t>(mostColours)));

  ShownPicture picture{size.width, size.height, {}, {}};
  std::unordered_map<std::uint32_t, std::uint8_t> indexOf;
  for (const auto& [count, colour] : byFrequency) {
    // The index is taken before the colour is appended. With at most 256 colours the last is 255,
    // which still fits the byte.
    indexOf[colour] = static_cast<std::uint8_t>(picture.colours.size());
    picture.colours.push_back(unpacked(colour));
  }
  picture.indices.resize(pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    auto found = indexOf.find(pixels[i]);
    if (found == indexOf.end()) {
      const PaletteColour colour = unpacked(pixels[i]);
      std::size_t nearest = 0;
      // Only a strictly smaller distance wins, so between equally near colours the more frequent
      // one is kept.
      for (std::size_t k = 1; k < picture.colours.size(); ++k) {
        if (distance(colour, picture.colours[k]) < distance(colour, picture.colours[nearest])) {
          nearest = k;
        }
      }
      // The answer is remembered, so the search through the table runs once per distinct colour
      // rather than once per pixel.
      found = indexOf.emplace(pixels[i], static_cast<std::uint8_t>(nearest)).first;
    }
    picture.indices[i] = found->second;
  }
  return picture;
}

}  // namespace

// The narrower fit decides. An area of 600x480 has no room for 640x480, so the step is min(150,
// 160) = 150 and the size 600x450.
PixelSize shownSizeFor(PixelSize area) {
  const int scale = std::min(area.width / screenWidth, area.height / screenHeight);
  if (scale >= 1) {
    return {screenWidth * scale, screenHeight * scale};
  }
  // At least 1, so a tiny or empty area still gives 4x3 and coverageAlong never divides by zero.
  const int step = std::max(1, std::min(area.width / 4, area.height / 3));
  return {4 * step, 3 * step};
}

ShownPicture showScreen(const Framebuffer& screen, const std::array<PaletteColour, 16>& palette, PixelSize size,
                        int mostColours) {
  const int scale = wholeScaleFor(size);
  // The repeating way carries the full palette whether or not the screen uses it, so a smaller
  // colour limit has to go through colourMapped.
  if (scale > 0 && mostColours >= paletteSize) {
    return scaledByWholeNumber(screen, palette, scale);
  }
  return colourMapped(smoothlyScaled(screen, palette, size), size, mostColours);
}
