/*
 * Turns a picture of palette indices into a colour-mapped PNG, in memory or in a file, through
 * libpng's simplified API. The framebuffer overloads first copy the screen into an IndexedPicture
 * and then join the same path, so there is one encoder to maintain. Writing a file encodes in
 * memory before the file is opened, so a failed encoding leaves an existing file as it was.
 */
#include "platform/headless/png_writer.h"

#include <png.h>

#include <fstream>

namespace {

constexpr int paletteSize = 16;
constexpr int coloursPerEntry = 3;

png_image imageOf(const IndexedPicture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = paletteSize;
  return image;
}

IndexedPicture pictureOf(const Framebuffer& screen, const std::array<PaletteColour, 16>& palette) {
  IndexedPicture picture;
  picture.width = screenWidth;
  picture.height = screenHeight;
  picture.pixels.assign(screen.pixels.begin(), screen.pixels.end());
  picture.palette = palette;
  return picture;
}

}  // namespace

bool encodePng(const IndexedPicture& picture, std::vector<std::uint8_t>& png) {
  png.clear();
  // Three bytes per entry in the order red, green, blue, as the RGB colour map format needs; entry
  // 2 fills bytes 6 to 8 of the 48.
  std::array<std::uint8_t, paletteSize * coloursPerEntry> colourMap{};
  for (std::size_t i = 0; i < picture.palette.size(); ++i) {
    colourMap[i * coloursPerEntry] = picture.palette[i].red;
    colourMap[i * coloursPerEntry + 1] = picture.palette[i].green;
    colourMap[i * coloursPerEntry + 2] = picture.palette[i].blue;
  }
  // Indices above 15 would point past the colour map; the screen's colours
  // are 4-bit numbers, so only the low four bits count.
  std::vector<std::uint8_t> indices(picture.pixels);
  for (std::uint8_t& index : indices) {
    index &= 0x0F;
  }
  // The first call measures, the second writes.
  png_image image = imageOf(picture);
  png_alloc_size_t size = 0;
  // With a null buffer libpng only stores the size needed in `size`. The row stride is the width,
  // as each pixel is one byte.
  if (png_image_write_to_memory(&image, nullptr, &size, 0, indices.data(), picture.width, colourMap.data()) == 0) {
    png_image_free(&image);
    return false;
  }
  png.resize(size);
  image = imageOf(picture);
  // `size` goes in as the room in `png` and comes back as the bytes written, to which the vector
  // is then cut.
  if (png_image_write_to_memory(&image, png.data(), &size, 0, indices.data(), picture.width, colourMap.data()) == 0) {
    png_image_free(&image);
    png.clear();
    return false;
  }
  png.resize(size);
  return true;
}

bool encodePng(const Framebuffer& screen, const std::array<PaletteColour, 16>& palette,
               std::vector<std::uint8_t>& png) {
  return encodePng(pictureOf(screen, palette), png);
}

bool writePngFile(const std::string& path, const IndexedPicture& picture) {
  std::vector<std::uint8_t> png;
  if (!encodePng(picture, png)) {
    return false;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  file.close();
  // Tested after close because buffered bytes may fail only then; a failed open or write shows
  // here too.
  return static_cast<bool>(file);
}

bool writePngFile(const std::string& path, const Framebuffer& screen, const std::array<PaletteColour, 16>& palette) {
  return writePngFile(path, pictureOf(screen, palette));
}
