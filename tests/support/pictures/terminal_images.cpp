/*
 * Cuts the pictures out of recorded terminal output and turns each back into RGB pixels, then
 * offers the scaling and comparison to check them with. imagesSentIn() scans for three
 * escape-sequence prefixes and yields the raw bytes with their kind; decodeSentImage() picks the
 * decoder by that kind. Kitty and iTerm2 bytes both end in base64Decoded() and pngFromMemory(),
 * while sixel goes through files and an outside program. No state is kept between calls, and
 * decoding failures come back as an empty optional.
 */
#include "support/pictures/terminal_images.h"

#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/scratch_directory.h"

namespace {

constexpr std::string_view stringTerminator = "\x1b\\";

// Each character adds six bits, and a byte leaves as soon as eight are held. For "TWFu", T is 19
// and W is 22, so bits is 1238 with 12 collected; shifting right by 4 gives 77, 'M', and four bits
// stay for the next byte. Characters outside the alphabet are skipped, so line breaks do no harm
// either.
std::string base64Decoded(std::string_view text) {
  std::array<int, 256> value{};
  value.fill(-1);
  const std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < alphabet.size(); ++i) {
    value[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
  }
  std::string out;
  int bits = 0, collected = 0;
  for (const char c : text) {
    const int v = value[static_cast<unsigned char>(c)];
    if (v < 0) {
      continue;  // padding
    }
    bits = (bits << 6) | v;
    collected += 6;
    if (collected >= 8) {
      collected -= 8;
      // Bits already written out are still in the upper part of `bits`; the mask keeps them out of
      // the new byte.
      out += static_cast<char>((bits >> collected) & 0xFF);
    }
  }
  return out;
}

std::optional<RgbPicture> pngFromMemory(const std::string& png, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0) {
    error = std::string("PNG: ") + image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGB;
  RgbPicture picture(static_cast<int>(image.width), static_cast<int>(image.height));
  // libpng writes straight into the pixel vector, which relies on PaletteColour being exactly
  // three bytes in the order red, green, blue. The row stride of 0 means rows follow each other
  // without gaps, as RgbPicture stores them.
  if (png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr) == 0) {
    error = std::string("PNG: ") + image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  return picture;
}

// The kitty chunks of one image, a=T first: the payloads joined.
std::optional<RgbPicture> decodeKitty(const std::string& chunks, std::string& error) {
  std::string payload;
  std::size_t at = 0;
  while ((at = chunks.find("\x1b_G", at)) != std::string::npos) {
    const std::size_t end = chunks.find(stringTerminator, at);
    // Skips the three bytes of ESC _ G and stops before the terminator: with a start at 0 and the
    // terminator at 11, the eight characters from 3 to 10 are the control keys, ';' and the
    // payload.
    const std::string chunk = chunks.substr(at + 3, end - at - 3);
    const std::size_t semicolon = chunk.find(';');
    if (semicolon != std::string::npos) {
      payload += chunk.substr(semicolon + 1);
    }
    at = end;
  }
  return pngFromMemory(base64Decoded(payload), error);
}

std::optional<RgbPicture> decodeIterm(const std::string& sequence, std::string& error) {
  const std::size_t colon = sequence.find(':');
  if (colon == std::string::npos) {
    error = "no ':' in the inline image";
    return std::nullopt;
  }
  // Leaves out everything up to the colon and the closing BEL: with 10 bytes and the colon at 5,
  // the payload is the 3 bytes from 6 to 8.
  return pngFromMemory(base64Decoded(sequence.substr(colon + 1, sequence.size() - colon - 2)), error);
}

std::optional<RgbPicture> decodeSixel(const std::string& sixel, std::string& error) {
  ScratchDirectory directory;
  const std::filesystem::path in = directory.path() / "picture.six";
  const std::filesystem::path out = directory.path() / "picture.png";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // sixel2png opens the file.
  std::ofstream(in, std::ios::binary) << sixel;
  const std::string command = "sixel2png -i '" + in.string() + "' -o '" + out.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  if (status != 0) {
    error = "sixel2png failed with status " + std::to_string(status);
    return std::nullopt;
  }
  return readPngPicture(out.string(), error);
}

}  // namespace

std::vector<SentImage> imagesSentIn(const std::string& output) {
  std::vector<SentImage> images;
  for (std::size_t at = 0; at < output.size();) {
    const std::size_t sixel = output.find("\x1bP0;1q", at);
    const std::size_t kitty = output.find("\x1b_Ga=T", at);
    const std::size_t iterm = output.find("\x1b]1337;File=", at);
    // npos is the largest size_t, so a kind that does not occur again cannot win the minimum; npos
    // as the result means that none is left.
    const std::size_t first = std::min({sixel, kitty, iterm});
    if (first == std::string::npos) {
      break;
    }
    std::size_t end = 0;
    SentImageKind kind{};
    if (first == sixel) {
      kind = SentImageKind::sixel;
      end = output.find(stringTerminator, first) + stringTerminator.size();
    } else if (first == kitty) {
      kind = SentImageKind::kitty;
      // A kitty image may span several chunks, and the last carries m=0. Looking for that key
      // first, and for the terminator from there on, keeps all its chunks in one SentImage.
      end = output.find("m=0", first);
      end = output.find(stringTerminator, end) + stringTerminator.size();
    } else {
      kind = SentImageKind::iterm;
      end = output.find('\a', first) + 1;
    }
    if (end < first || end > output.size()) {
      break;  // cut short: the run ended in the middle of it
    }
    images.push_back({kind, output.substr(first, end - first)});
    at = end;
  }
  return images;
}

std::optional<RgbPicture> decodeSentImage(const SentImage& image, std::string& error) {
  switch (image.kind) {
    case SentImageKind::sixel: return decodeSixel(image.bytes, error);
    case SentImageKind::kitty: return decodeKitty(image.bytes, error);
    case SentImageKind::iterm: return decodeIterm(image.bytes, error);
  }
  return std::nullopt;
}

bool sixelDecoderInstalled() { return std::system("command -v sixel2png >/dev/null 2>&1") == 0; }

// Each source pixel is added to the one target pixel that holds its centre. From width 4 to 2,
// column 1 gives 1.5 * 2 / 4 = 0.75, so target 0, and column 2 gives 1.25, so target 1. A target
// pixel that receives nothing, as when enlarging, stays black.
RgbPicture boxDownscaled(const RgbPicture& source, int width, int height) {
  std::vector<std::array<long, 4>> sums(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int sy = 0; sy < source.height; ++sy) {
    const int y = static_cast<int>((sy + 0.5) * height / source.height);
    for (int sx = 0; sx < source.width; ++sx) {
      const int x = static_cast<int>((sx + 0.5) * width / source.width);
      const PaletteColour c = source.at(sx, sy);
      auto& sum = sums[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
      sum[0] += c.red;
      sum[1] += c.green;
      sum[2] += c.blue;
      ++sum[3];
    }
  }
  RgbPicture out(width, height);
  for (std::size_t i = 0; i < sums.size(); ++i) {
    const long count = sums[i][3];
    if (count > 0) {
      // Adding half the count rounds to the nearest value instead of down: 3 and 4 give (7 + 1) /
      // 2 = 4.
      out.pixels[i] = {static_cast<std::uint8_t>((sums[i][0] + count / 2) / count),
                       static_cast<std::uint8_t>((sums[i][1] + count / 2) / count),
                       static_cast<std::uint8_t>((sums[i][2] + count / 2) / count)};
    }
  }
  return out;
}

RgbPicture wholeScaled(const RgbPicture& source, int scale) {
  RgbPicture out(source.width * scale, source.height * scale);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      // Integer division maps each run of `scale` columns or rows to one source pixel: at scale 3,
      // columns 3 to 5 all read column 1.
      out.set(x, y, source.at(x / scale, y / scale));
    }
  }
  return out;
}

ChannelDifference channelDifference(const RgbPicture& a, const RgbPicture& b) {
  ChannelDifference difference;
  long total = 0;
  for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
    const std::array<int, 3> d{std::abs(a.pixels[i].red - b.pixels[i].red),
                               std::abs(a.pixels[i].green - b.pixels[i].green),
                               std::abs(a.pixels[i].blue - b.pixels[i].blue)};
    for (const int channel : d) {
      difference.largest = std::max(difference.largest, channel);
      total += channel;
    }
  }
  // Three channels per pixel: a single pixel differing by 3 in red alone gives a largest of 3 and
  // a mean of 1. Empty pictures give 0 rather than a division by zero.
  difference.mean = a.pixels.empty() ? 0.0 : static_cast<double>(total) / (3.0 * static_cast<double>(a.pixels.size()));
  return difference;
}
