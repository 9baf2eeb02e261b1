/*
 * Encodes palette pictures as PNG through libpng's simplified image interface. Every route ends in
 * encodeColourMappedPng: a Framebuffer is first copied into an IndexedPicture, whose indices
 * encodePng masks before passing them on with the 16 colours. writePngFile encodes in memory
 * before it opens the file, so a failed encoding leaves an existing file as it was.
 */
#include "platform/codecs/png_writer.h"

#include <png.h>

#include <fstream>

namespace {

constexpr std::size_t maxColours = 256;
constexpr std::size_t coloursPerEntry = 3;

png_image colourMappedImage(int width, int height, std::size_t colours) {
  // libpng needs the structure zeroed, its opaque pointer null, and the version set before the
  // first call.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = static_cast<png_uint_32>(colours);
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

bool encodeColourMappedPng(int width, int height, const std::vector<std::uint8_t>& indices,
                           const std::vector<PaletteColour>& colours, std::vector<std::uint8_t>& png) {
  png.clear();
  // The signs are tested before the casts, which would turn a negative size into a huge one. The
  // count must match exactly, 307200 for 640x480, because libpng is given only a pointer and a row
  // stride.
  if (width <= 0 || height <= 0 || indices.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) ||
      colours.empty() || colours.size() > maxColours) {
    return false;
  }
  std::vector<std::uint8_t> colourMap(colours.size() * coloursPerEntry);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    // Three bytes per colour in the order red, green, blue: colour 2 fills bytes 6 to 8.
    colourMap[i * coloursPerEntry] = colours[i].red;
    colourMap[i * coloursPerEntry + 1] = colours[i].green;
    colourMap[i * coloursPerEntry + 2] = colours[i].blue;
  }
  // The first call measures, the second writes.
  png_image image = colourMappedImage(width, height, colours.size());
  png_alloc_size_t size = 0;
  if (png_image_write_to_memory(&image, nullptr, &size, 0, indices.data(), width, colourMap.data()) == 0) {
    png_image_free(&image);
    return false;
  }
  png.resize(size);
  // Set up afresh, so that the second call does not depend on what the first left in the
  // structure.
  image = colourMappedImage(width, height, colours.size());
  if (png_image_write_to_memory(&image, png.data(), &size, 0, indices.data(), width, colourMap.data()) == 0) {
    png_image_free(&image);
    png.clear();
    return false;
  }
  // The second call puts the number of bytes written into size.
  png.resize(size);
  return true;
}

bool encodePng(const IndexedPicture& picture, std::vector<std::uint8_t>& png) {
  // Indices above 15 would point past the colour map; the screen's colours
  // are 4-bit numbers, so only the low four bits count.
  std::vector<std::uint8_t> indices(picture.pixels);
  for (std::uint8_t& index : indices) {
    index &= 0x0F;
  }
  return encodeColourMappedPng(picture.width, picture.height, indices,
                               std::vector<PaletteColour>(picture.palette.begin(), picture.palette.end()), png);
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
  // Closing flushes the buffer, so a late write error shows in the stream state tested next.
  file.close();
  return static_cast<bool>(file);
}

bool writePngFile(const std::string& path, const Framebuffer& screen, const std::array<PaletteColour, 16>& palette) {
  return writePngFile(path, pictureOf(screen, palette));
}
