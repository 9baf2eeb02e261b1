// The display adapter draws teletype glyphs in graphics mode with the 8x16
// font, which lives with the graphics code. Builds without it still link the
// adapter for its text mode; this weak definition stands in, and fails loudly
// if a test ever writes in graphics mode without the real one linked.
#include <stdexcept>

#include "platform/video_adapter.h"

__attribute__((weak)) void VideoAdapter::drawTeletypeGlyph(std::uint8_t, std::uint8_t) {
  throw std::logic_error("graphics-mode teletype is not part of this build");
}
