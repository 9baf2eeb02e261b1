/*
 * Compares two pictures pixel by pixel, puts the result into words and saves a mismatch as three
 * PNG files. comparePictures records a count and the first differing position; describe then looks
 * that position up in the pictures it is given, so it must get the same pair. differenceMap needs
 * no earlier comparison, and keepMismatchEvidence calls it while writing.
 */
#include "support/pictures/picture_comparison.h"

#include <algorithm>
#include <system_error>

namespace {

constexpr PaletteColour mismatchColour{255, 0, 0};

PaletteColour faded(PaletteColour c) {
  // Squeezes 0..255 into 192..255: 0 gives 192 and 255 gives 192 + 63 = 255, so the sum fits the
  // byte and even black turns light grey, well apart from the red.
  const auto fade = [](std::uint8_t v) { return static_cast<std::uint8_t>(192 + v / 4); };
  const std::uint8_t grey = fade(static_cast<std::uint8_t>((c.red + c.green + c.blue) / 3));
  return {grey, grey, grey};
}

}  // namespace

PictureComparison comparePictures(const RgbPicture& actual, const RgbPicture& expected) {
  PictureComparison result;
  result.sameSize = actual.width == expected.width && actual.height == expected.height;
  // With different sizes, x and y taken from one picture could lie outside the other, so no pixel
  // is visited. The count then stays 0, which is why identical() also tests sameSize.
  if (!result.sameSize) {
    return result;
  }
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      if (!(actual.at(x, y) == expected.at(x, y))) {
        if (result.mismatchedPixels == 0) {
          result.firstX = x;
          result.firstY = y;
        }
        ++result.mismatchedPixels;
      }
    }
  }
  return result;
}

std::string PictureComparison::describe(const RgbPicture& actual, const RgbPicture& expected) const {
  std::string text = std::to_string(actual.width) + "x" + std::to_string(actual.height) + " against " +
                     std::to_string(expected.width) + "x" + std::to_string(expected.height);
  if (!sameSize) {
    return text + ": the sizes differ";
  }
  if (mismatchedPixels == 0) {
    return text + ": identical";
  }
  // Reached only with equal sizes and a nonzero count, so firstX and firstY no longer hold their
  // initial -1.
  const PaletteColour a = actual.at(firstX, firstY), e = expected.at(firstX, firstY);
  return text + ": " + std::to_string(mismatchedPixels) + " pixels differ, the first at (" + std::to_string(firstX) +
         ", " + std::to_string(firstY) + "): rgb(" + std::to_string(a.red) + "," + std::to_string(a.green) + "," +
         std::to_string(a.blue) + ") where rgb(" + std::to_string(e.red) + "," + std::to_string(e.green) + "," +
         std::to_string(e.blue) + ") was expected";
}

RgbPicture differenceMap(const RgbPicture& actual, const RgbPicture& expected) {
  RgbPicture map(std::min(actual.width, expected.width), std::min(actual.height, expected.height));
  for (int y = 0; y < map.height; ++y) {
    for (int x = 0; x < map.width; ++x) {
      map.set(x, y, actual.at(x, y) == expected.at(x, y) ? faded(expected.at(x, y)) : mismatchColour);
    }
  }
  return map;
}

std::string keepMismatchEvidence(const std::filesystem::path& folder, const RgbPicture& actual,
                                 const RgbPicture& expected) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    return "cannot create " + folder.string() + ": " + error.message();
  }
  // The && chain stops at the first failed write; files written before it stay in the folder.
  const bool written = writePngPicture((folder / "actual.png").string(), actual) &&
                       writePngPicture((folder / "expected.png").string(), expected) &&
                       writePngPicture((folder / "diff.png").string(), differenceMap(actual, expected));
  if (!written) {
    return "cannot write the pictures into " + folder.string();
  }
  return "actual.png, expected.png and diff.png are in " + folder.string();
}
