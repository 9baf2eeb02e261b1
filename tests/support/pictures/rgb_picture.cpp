/*
 * Reads and writes PNG files through libpng's simplified interface, as three bytes a pixel in both
 * directions; a libpng failure comes back as an empty optional with its message, or as false.
 */
#include "support/pictures/rgb_picture.h"

#include <png.h>

#include <algorithm>

bool RgbPicture::allBlack() const {
  return std::all_of(pixels.begin(), pixels.end(), [](PaletteColour c) { return c == PaletteColour{0, 0, 0}; });
}

std::optional<RgbPicture> readPngPicture(const std::string& path, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    error = image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  // The decoder looks every index up in the file's colour map for us.
  image.format = PNG_FORMAT_RGB;
  // The header read above has already filled in width and height, which this size depends on.
  RgbPicture picture(static_cast<int>(image.width), static_cast<int>(image.height));
  static_assert(sizeof(PaletteColour) == 3, "pixels are read straight into the picture");
  if (png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr) == 0) {
    error = image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  return picture;
}

bool writePngPicture(const std::string& path, const RgbPicture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  // The first 0 asks for no conversion to 8 bits; the second, the row stride, means rows packed
  // without gaps.
  const bool written = png_image_write_to_file(&image, path.c_str(), 0, picture.pixels.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return written;
}
