/*
 * Writes the header and every colour register, then the picture band by band. For each band the
 * pixels are first sorted into one row of column masks per colour; each colour that occurs is then
 * painted over the same band in turn, returning to its start in between. Each index in the picture
 * must be below the number of colours, since it picks the mask row directly.
 */
#include "platform/terminal_graphics/sixel_encoder.h"

#include <algorithm>

namespace {

constexpr int bandHeight = 6;
// Added to a mask of 0 to 63 it gives the characters '?' to '~'.
constexpr char firstSixel = '?';  // 0x3F: a column with no pixel set
// A run this long or longer is shorter as "!count c".
constexpr int shortestRepeat = 4;

// Rounds to the nearest percent in whole numbers: 255 gives 100, 128 gives 50, 2 gives 1 and 1
// gives 0.
int percentOf(std::uint8_t value) { return (value * 100 + 127) / 255; }

void appendNumber(std::string& out, int number) { out += std::to_string(number); }

void appendRun(std::string& out, char sixel, int count) {
  // Five equal columns become "!5~", three stay "~~~"; at four the short form saves its first
  // character.
  if (count >= shortestRepeat) {
    out += '!';
    appendNumber(out, count);
    out += sixel;
  } else {
    out.append(static_cast<std::size_t>(count), sixel);
  }
}

// One colour's row of sixels in a band, run-length coded, without the empty
// columns at its end.
void appendColourRow(std::string& out, const std::vector<std::uint8_t>& masks) {
  // The trailing columns can go because unpainted pixels are left alone; empty columns before a
  // painted one must stay, as they move the position along.
  std::size_t end = masks.size();
  while (end > 0 && masks[end - 1] == 0) {
    --end;
  }
  for (std::size_t x = 0; x < end;) {
    std::size_t runEnd = x + 1;
    while (runEnd < end && masks[runEnd] == masks[x]) {
      ++runEnd;
    }
    appendRun(out, static_cast<char>(firstSixel + masks[x]), static_cast<int>(runEnd - x));
    x = runEnd;
  }
}

}  // namespace

std::string encodeSixel(const ShownPicture& picture) {
  const auto width = static_cast<std::size_t>(picture.width);
  std::string out = "\x1bP0;1q\"1;1;";
  appendNumber(out, picture.width);
  out += ';';
  appendNumber(out, picture.height);
  for (std::size_t n = 0; n < picture.colours.size(); ++n) {
    const PaletteColour c = picture.colours[n];
    out += '#';
    appendNumber(out, static_cast<int>(n));
    out += ";2;";
    appendNumber(out, percentOf(c.red));
    out += ';';
    appendNumber(out, percentOf(c.green));
    out += ';';
    appendNumber(out, percentOf(c.blue));
  }

  // masks[colour][x]: the bits of that colour in column x of the band.
  std::vector<std::vector<std::uint8_t>> masks(picture.colours.size(), std::vector<std::uint8_t>(width));
  std::vector<bool> used(picture.colours.size());
  for (int top = 0; top < picture.height; top += bandHeight) {
    std::fill(used.begin(), used.end(), false);
    // The last band may be short: a height of 399 leaves 3 rows after 66 full bands, and the bits
    // for the missing rows stay 0.
    const int rows = std::min(bandHeight, picture.height - top);
    for (int row = 0; row < rows; ++row) {
      const std::uint8_t* line = &picture.indices[static_cast<std::size_t>(top + row) * width];
      for (std::size_t x = 0; x < width; ++x) {
        const std::uint8_t colour = line[x];
        // A mask row still holds an earlier band's bits, so it is cleared when its colour first
        // turns up in this one. Colours absent from the band cost no clearing.
        if (!used[colour]) {
          used[colour] = true;
          std::fill(masks[colour].begin(), masks[colour].end(), std::uint8_t{0});
        }
        masks[colour][x] = static_cast<std::uint8_t>(masks[colour][x] | (1u << row));
      }
    }
    for (std::size_t colour = 0; colour < used.size(); ++colour) {
      if (used[colour]) {
        out += '#';
        appendNumber(out, static_cast<int>(colour));
        appendColourRow(out, masks[colour]);
        out += '$';
      }
    }
    out += '-';
  }
  out += "\x1b\\";
  return out;
}
