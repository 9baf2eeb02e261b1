/*
 * Sends teletype bytes to the text screen or draws them into the framebuffer, as inGraphics_
 * decides. enterGraphics sets that flag only once the display accepts, and leaveGraphics clears
 * it. The drawing side keeps its own cursor and tells the display after each byte.
 */
#include "platform/video_adapter.h"

#include <algorithm>

#include "platform/charset/control_codes.h"
#include "teletype_font.h"

void VideoAdapter::writeByte(std::uint8_t byte, std::uint8_t attribute) {
  if (!inGraphics_) {
    text_.writeByte(byte, attribute);
    return;
  }
  // Only the foreground bits are kept, so attribute 1Fh draws in colour 15. framebuffer_ exists
  // here because enterGraphics makes it before setting inGraphics_.
  drawTeletypeGlyph(byte, attribute & 0x0F);
}

void VideoAdapter::flush() { text_.flush(); }

bool VideoAdapter::graphicsAvailable() {
  text_.flush();
  return graphics_.available();
}

Framebuffer& VideoAdapter::framebuffer() {
  if (!framebuffer_) {
    framebuffer_ = std::make_unique<Framebuffer>();
  }
  return *framebuffer_;
}

bool VideoAdapter::enterGraphics(const std::array<PaletteColour, 16>& palette) {
  text_.flush();
  Framebuffer& screen = framebuffer();
  screen.pixels.fill(0);
  if (!graphics_.enter(screen, palette)) {
    return false;
  }
  inGraphics_ = true;
  column_ = row_ = 0;
  return true;
}

void VideoAdapter::leaveGraphics() {
  // Without this check a call in text mode would wipe the text screen.
  if (!inGraphics_) {
    return;
  }
  graphics_.leave();
  inGraphics_ = false;
  text_.clear(0x07);
}

namespace {

constexpr int teletypeColumns = screenWidth / glyphSize;  // 80
constexpr int cellHeight = 2 * glyphSize;                 // each glyph row shown twice
constexpr int teletypeRows = screenHeight / cellHeight;   // 30

// The whole picture moves up one cell row; the new bottom row is colour 0.
void scrollUpOneRow(Framebuffer& screen) {
  const auto rowBytes = static_cast<std::ptrdiff_t>(screenWidth) * cellHeight;
  // The two ranges overlap; a forward copy is right because the destination starts before the
  // source.
  std::copy(screen.pixels.begin() + rowBytes, screen.pixels.end(), screen.pixels.begin());
  std::fill(screen.pixels.end() - rowBytes, screen.pixels.end(), std::uint8_t{0});
}

}  // namespace

// The display services' teletype in the 640x480 mode: 80 x 30 cells of 8 x 16
// pixels. A character cell is painted whole: glyph pixels in the colour, the
// rest in colour 0.
void VideoAdapter::drawTeletypeGlyph(std::uint8_t byte, std::uint8_t colour) {
  const auto nextRow = [this] {
    if (++row_ == teletypeRows) {
      scrollUpOneRow(*framebuffer_);
      row_ = teletypeRows - 1;
    }
  };
  switch (byte) {
    case control::carriageReturn:
      column_ = 0;
      break;
    case control::lineFeed:
      nextRow();
      break;
    case control::backspace:
      column_ = std::max(column_ - 1, 0);
      break;
    case control::bell:
      break;
    default:
      for (int y = 0; y < cellHeight; ++y) {
        for (int x = 0; x < glyphSize; ++x) {
          const bool set = glyphPixel(teletypeFont, byte, y / 2, x);
          framebuffer_->set(column_ * glyphSize + x, row_ * cellHeight + y, set ? colour : std::uint8_t{0});
        }
      }
      // The wrap happens at once, so a glyph in the last cell of the bottom row scrolls the
      // picture.
      if (++column_ == teletypeColumns) {
        column_ = 0;
        nextRow();
      }
      break;
  }
  graphics_.frameChanged();
}
