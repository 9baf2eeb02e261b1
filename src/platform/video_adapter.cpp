#include "platform/video_adapter.h"

void VideoAdapter::writeByte(std::uint8_t byte, std::uint8_t attribute) {
  if (!inGraphics_) {
    text_.writeByte(byte, attribute);
    return;
  }
  drawTeletypeGlyph(byte, attribute & 0x0F);
}

void VideoAdapter::flush() { text_.flush(); }

bool VideoAdapter::enterGraphics(const std::array<PaletteColour, 16>& palette) {
  framebuffer_ = Framebuffer{};
  if (!graphics_.enter(framebuffer_, palette)) {
    return false;
  }
  inGraphics_ = true;
  column_ = row_ = 0;
  return true;
}

void VideoAdapter::leaveGraphics() {
  if (!inGraphics_) {
    return;
  }
  graphics_.leave();
  inGraphics_ = false;
  text_.clear(0x07);
}
