/*
 * Wraps a PNG in a single terminal string: the sizes in decimal first, then the data in base64.
 */
#include "platform/terminal_graphics/inline_image.h"

#include "platform/codecs/base64.h"

std::string inlineImage(std::span<const std::uint8_t> png, PixelSize size) {
  return "\x1b]1337;File=inline=1;size=" + std::to_string(png.size()) + ";width=" + std::to_string(size.width) +
         "px;height=" + std::to_string(size.height) + "px;preserveAspectRatio=1;doNotMoveCursor=1:" +
         base64Encoded(png) + "\a";
}
