// Pixel-for-pixel comparison of a picture against the one expected, and, on
// a mismatch, the evidence for a person to look at: both pictures and a map
// of the differing pixels as PNG files.
#pragma once

#include <filesystem>
#include <string>

#include "support/pictures/rgb_picture.h"

struct PictureComparison {
  bool sameSize = false;
  int mismatchedPixels = 0;  // counted only when the sizes agree
  int firstX = -1, firstY = -1;

  bool identical() const { return sameSize && mismatchedPixels == 0; }
  // "640x480 against 640x480: 12 pixels differ, the first at (100, 70)".
  std::string describe(const RgbPicture& actual, const RgbPicture& expected) const;
};

PictureComparison comparePictures(const RgbPicture& actual, const RgbPicture& expected);

// The expected picture faded to light grey, with every differing pixel in
// pure red; over the area both pictures cover.
RgbPicture differenceMap(const RgbPicture& actual, const RgbPicture& expected);

// Writes actual.png, expected.png and diff.png into `folder` (created if
// need be) and says where they are, or why they could not be written.
std::string keepMismatchEvidence(const std::filesystem::path& folder, const RgbPicture& actual,
                                 const RgbPicture& expected);
