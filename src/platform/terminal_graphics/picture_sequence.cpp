/*
 * Turns the screen into a colour-mapped picture, encodes that for the route's image kind and,
 * under tmux, wraps the finished bytes once as a whole. Drawing and removal use the same kitty
 * image id, so a removal finds the picture drawn before.
 */
#include "platform/terminal_graphics/picture_sequence.h"

#include <vector>

#include "platform/codecs/png_writer.h"
#include "platform/terminal_graphics/inline_image.h"
#include "platform/terminal_graphics/kitty_image.h"
#include "platform/terminal_graphics/multiplexer_passthrough.h"
#include "platform/terminal_graphics/sixel_encoder.h"

namespace {

std::string routed(std::string sequence, ImageRoute route) {
  // An empty sequence stays empty, so callers never get a passthrough wrapper with nothing in it.
  return route.throughTmux && !sequence.empty() ? tmuxPassthrough(sequence) : sequence;
}

std::string sequenceOf(const ShownPicture& picture, ImageRoute route) {
  if (route.kind == ImageKind::none) {
    return {};
  }
  if (route.kind == ImageKind::sixel) {
    return routed(encodeSixel(picture), route);
  }
  std::vector<std::uint8_t> png;
  if (!encodeColourMappedPng(picture.width, picture.height, picture.indices, picture.colours, png)) {
    return {};
  }
  if (route.kind == ImageKind::kitty) {
    // Deletion and new image are joined before wrapping, so both travel in one passthrough.
    return routed(kittyDeleteImage(kittyImageId) + kittyImage(png, kittyImageId), route);
  }
  return routed(inlineImage(png, {picture.width, picture.height}), route);
}

}  // namespace

std::string pictureSequence(const Framebuffer& screen, const std::array<PaletteColour, 16>& palette, PixelSize size,
                            ImageRoute route) {
  return sequenceOf(showScreen(screen, palette, size), route);
}

std::string pictureRemoval(ImageRoute route) {
  return route.kind == ImageKind::kitty ? routed(kittyDeleteImage(kittyImageId), route) : std::string();
}
