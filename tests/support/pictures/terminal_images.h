// Pictures read back out of what a program sent to its terminal, decoded by
// decoders that share nothing with the program's encoders: sixel by
// libsixel's sixel2png, kitty graphics and iTerm2 images by taking their
// base64 payload apart and reading the PNG inside with libpng.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/pictures/rgb_picture.h"

enum class SentImageKind { sixel, kitty, iterm };

struct SentImage {
  SentImageKind kind;
  std::string bytes;  // the whole sequence; for kitty every chunk of one image
};

// Every picture in the output, in the order sent.
std::vector<SentImage> imagesSentIn(const std::string& output);

// The picture; nothing (with the reason in `error`) if it does not decode.
std::optional<RgbPicture> decodeSentImage(const SentImage& image, std::string& error);

// True if sixel2png is installed.
bool sixelDecoderInstalled();

// A box-filter downscale: each pixel the mean of the source pixels whose
// centres lie inside it.
RgbPicture boxDownscaled(const RgbPicture& source, int width, int height);

// `source` with each pixel a scale x scale square.
RgbPicture wholeScaled(const RgbPicture& source, int scale);

struct ChannelDifference {
  int largest = 0;     // over every channel of every pixel
  double mean = 0.0;   // per channel
};
// Over two pictures of the same size.
ChannelDifference channelDifference(const RgbPicture& a, const RgbPicture& b);
