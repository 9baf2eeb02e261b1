/*
 * Encodes pictures as PNG and reads them back through libpng, so the tests judge size, colour map
 * and pixels rather than particular file bytes. A patterned screen and a palette go through
 * encodePng, decode turns the result into RGB, and pixelsOffPalette counts the differences. The
 * file writer is held to the bytes of the in-memory encoder, and the general encoder must refuse
 * sizes, indices and palettes that do not fit together.
 */
#include "platform/codecs/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/scratch_directory.h"

namespace {

// Sixteen colours that differ in every channel, so a swapped channel or a
// shifted palette entry shows.
std::array<PaletteColour, 16> distinctPalette() {
  std::array<PaletteColour, 16> palette{};
  for (int i = 0; i < 16; ++i) {
    // Entry 1 is {17, 242, 71}. Red ends at 241 and green at 60, so neither wraps; blue does wrap,
    // but 71 is odd, so sixteen multiples of it stay distinct modulo 256.
    palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i * 16 + 1), static_cast<std::uint8_t>(255 - i * 13),
                                            static_cast<std::uint8_t>((i * 71) % 256)};
  }
  return palette;
}

Framebuffer patternScreen() {
  Framebuffer screen;
  for (int y = 0; y < screenHeight; ++y) {
    for (int x = 0; x < screenWidth; ++x) {
      // The formula treats x and y differently, so a transposed picture shows: (1, 0) gives 3 + 0
      // + 1 = 4, but (0, 1) gives 0 + 5 + 1 = 6.
      screen.set(x, y, static_cast<std::uint8_t>((x * 3 + y * 5 + (x ^ y)) % 16));
    }
  }
  return screen;
}

// The picture decoded by libpng: its size, whether it is colour-mapped, the
// number of map entries, and every pixel as RGB.
struct DecodedPicture {
  // Stays false unless both libpng steps succeed. Callers must assert it before touching rgb,
  // which is empty when the header could not be read.
  bool ok = false;
  png_uint_32 width = 0, height = 0;
  bool colourMapped = false;
  png_uint_32 mapEntries = 0;
  std::vector<std::uint8_t> rgb;
};

DecodedPicture decode(const std::vector<std::uint8_t>& png) {
  DecodedPicture picture;
  png_image image{};
  // libpng's simplified API wants the structure zeroed and its version set before the first call.
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0) {
    return picture;
  }
  picture.width = image.width;
  picture.height = image.height;
  // The file's own format has to be noted here, because the assignment of PNG_FORMAT_RGB below
  // replaces it with the format wanted for the output.
  picture.colourMapped = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
  picture.mapEntries = image.colormap_entries;
  image.format = PNG_FORMAT_RGB;
  // PNG_IMAGE_SIZE depends on the format, so the buffer is sized only after RGB is chosen: three
  // bytes a pixel.
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  picture.ok = png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
  return picture;
}

// Reads rgb at offsets computed from the screen's size without checking the picture's own, so the
// picture must have decoded well and be of that size. Pixel (2, 0) starts at byte 6.
int pixelsOffPalette(const DecodedPicture& picture, const Framebuffer& screen,
                     const std::array<PaletteColour, 16>& palette) {
  int off = 0;
  for (int y = 0; y < screenHeight; ++y) {
    for (int x = 0; x < screenWidth; ++x) {
      const std::size_t at = static_cast<std::size_t>((y * screenWidth + x) * 3);
      const PaletteColour want = palette[screen.at(x, y)];
      if (picture.rgb[at] != want.red || picture.rgb[at + 1] != want.green || picture.rgb[at + 2] != want.blue) {
        ++off;
      }
    }
  }
  return off;
}

}  // namespace

TEST(PngWriter, WritesAColourMappedPictureWhosePixelsAreThePaletteColours) {
  const Framebuffer screen = patternScreen();
  const auto palette = distinctPalette();
  std::vector<std::uint8_t> png;
  ASSERT_TRUE(encodePng(screen, palette, png));
  const DecodedPicture picture = decode(png);
  ASSERT_TRUE(picture.ok);
  EXPECT_EQ(picture.width, static_cast<png_uint_32>(screenWidth));
  EXPECT_EQ(picture.height, static_cast<png_uint_32>(screenHeight));
  EXPECT_TRUE(picture.colourMapped);
  EXPECT_EQ(picture.mapEntries, 16U);
  EXPECT_EQ(pixelsOffPalette(picture, screen, palette), 0);
}

TEST(PngWriter, TakesOnlyTheLowFourBitsOfAnIndex) {
  Framebuffer screen;
  screen.set(0, 0, 0x1F);  // colour 15 with a stray high bit
  const auto palette = distinctPalette();
  std::vector<std::uint8_t> png;
  ASSERT_TRUE(encodePng(screen, palette, png));
  const DecodedPicture picture = decode(png);
  ASSERT_TRUE(picture.ok);
  // The expected screen holds 15 itself, since pixelsOffPalette uses the stored index on a
  // 16-entry palette without masking it.
  Framebuffer expected;
  expected.set(0, 0, 15);
  EXPECT_EQ(pixelsOffPalette(picture, expected, palette), 0);
}

TEST(PngWriter, FileHoldsTheSameBytesAndAFailedWriteIsReported) {
  const Framebuffer screen = patternScreen();
  const auto palette = distinctPalette();
  const ScratchDirectory scratch;
  const std::filesystem::path path = scratch.path() / "screen.png";
  ASSERT_TRUE(writePngFile(path.string(), screen, palette));
  std::ifstream file(path, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::vector<std::uint8_t> written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::uint8_t> inMemory;
  ASSERT_TRUE(encodePng(screen, palette, inMemory));
  EXPECT_EQ(written, inMemory);

  // The parent folder does not exist, so the file cannot be opened whatever rights the test runs
  // with.
  EXPECT_FALSE(writePngFile("/nonexistent-folder/screen.png", screen, palette));
}

TEST(PngWriter, AnyColourMappedPictureOfUpTo256ColoursAndNothingThatDoesNotAddUp) {
  // 3x2 pixels over 256 colours, the last index used too.
  std::vector<PaletteColour> colours(256);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    colours[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i / 2)};
  }
  const std::vector<std::uint8_t> indices{0, 7, 255, 128, 1, 2};
  std::vector<std::uint8_t> png;
  ASSERT_TRUE(encodeColourMappedPng(3, 2, indices, colours, png));
  const DecodedPicture picture = decode(png);
  ASSERT_TRUE(picture.ok);
  EXPECT_EQ(picture.width, 3U);
  EXPECT_EQ(picture.height, 2U);
  for (std::size_t i = 0; i < indices.size(); ++i) {
    const PaletteColour c = colours[indices[i]];
    EXPECT_EQ(picture.rgb[i * 3], c.red) << i;
    EXPECT_EQ(picture.rgb[i * 3 + 1], c.green) << i;
    EXPECT_EQ(picture.rgb[i * 3 + 2], c.blue) << i;
  }

  // An 8-bit index reaches 256 colours, so 257 is one too many.
  const std::vector<PaletteColour> tooMany(257);
  EXPECT_FALSE(encodeColourMappedPng(3, 2, indices, tooMany, png));
  // png still held the good picture from above, so this shows that a refusal empties it.
  EXPECT_TRUE(png.empty());
  EXPECT_FALSE(encodeColourMappedPng(3, 2, indices, {}, png));
  // 4x2 needs eight indices and there are six. In the next call the count does agree, zero for
  // zero pixels, yet an empty picture is refused too.
  EXPECT_FALSE(encodeColourMappedPng(4, 2, indices, colours, png));
  EXPECT_FALSE(encodeColourMappedPng(0, 0, {}, colours, png));
}
