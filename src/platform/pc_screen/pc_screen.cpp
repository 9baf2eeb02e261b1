/*
 * Presents a text cell screen and a borrowed framebuffer as one picture and tells a listener when
 * it changes. Whether the framebuffer pointer is set decides the mode, and with it the size, the
 * palette and the source of the pixels. Written text only sets a flag that flush turns into a
 * notice, while clears, mode switches and frame changes are reported at once.
 */
#include "platform/pc_screen/pc_screen.h"

#include <algorithm>

#include "pc_screen_font.h"
#include "platform/pc_screen/text_colours.h"

namespace {

constexpr std::uint8_t blinkBit = 0x80;
// The cursor's underline: the two rows below the letters' baseline.
constexpr int cursorFirstRow = 14;

// Attribute 0x9E, for example, has background 1, foreground 14 and the blink bit set. A hidden
// character is drawn in its background colour, so the cell looks blank.
void paintCell(IndexedPicture& picture, const TextCellScreen& text, int column, int row, BlinkPhase phase) {
  const TextCell& cell = text.cell(column, row);
  const auto background = static_cast<std::uint8_t>((cell.attribute >> 4) & 0x07);
  const bool hidden = (cell.attribute & blinkBit) != 0 && !phase.blinkingCharactersShown;
  const auto foreground = hidden ? background : static_cast<std::uint8_t>(cell.attribute & 0x0F);
  const bool cursorHere = phase.cursorShown && column == text.cursorColumn() && row == text.cursorRow();
  // Taken from the attribute rather than from `foreground`, so the cursor stays visible while a
  // blinking character under it is hidden.
  const auto cursorColour = static_cast<std::uint8_t>(cell.attribute & 0x0F);
  for (int y = 0; y < cellHeight; ++y) {
    const bool underline = cursorHere && y >= cursorFirstRow;
    const std::uint8_t bits = underline ? 0xFF : glyphRowBits(pcScreenFont, cell.glyph, y);
    const std::uint8_t ink = underline ? cursorColour : foreground;
    for (int x = 0; x < cellWidth; ++x) {
      const bool lit = (bits & (0x80u >> x)) != 0;
      picture.set(column * cellWidth + x, row * cellHeight + y, lit ? ink : background);
    }
  }
}

}  // namespace

void PcScreen::writeByte(std::uint8_t byte, std::uint8_t attribute) {
  text_.writeByte(byte, attribute);
  textWritten_ = true;
}

void PcScreen::clear(std::uint8_t attribute) {
  text_.clear(attribute);
  changed();
}

void PcScreen::flush() {
  if (textWritten_) {
    // Reset before the listener runs, so text written from inside it is reported by the next
    // flush.
    textWritten_ = false;
    changed();
  }
}

bool PcScreen::enter(const Framebuffer& screen, const std::array<PaletteColour, 16>& palette) {
  // Only the pointer is kept, so later pixel changes show in the next paint, and the framebuffer
  // must live until leave. The palette is copied, so a change to the caller's palette needs
  // another enter.
  graphics_ = &screen;
  palette_ = palette;
  changed();
  return true;
}

void PcScreen::leave() {
  graphics_ = nullptr;
  changed();
}

int PcScreen::pictureWidth() const { return inGraphicsMode() ? screenWidth : textPictureWidth; }

int PcScreen::pictureHeight() const { return inGraphicsMode() ? screenHeight : textPictureHeight; }

void PcScreen::paint(IndexedPicture& picture, BlinkPhase phase) const {
  picture.resize(pictureWidth(), pictureHeight());
  if (graphics_ != nullptr) {
    picture.palette = palette_;
    // Relies on the resize above having made room for all 640x480 pixels; the mask keeps each
    // index inside the 16-colour palette.
    std::transform(graphics_->pixels.begin(), graphics_->pixels.end(), picture.pixels.begin(),
                   [](std::uint8_t index) { return static_cast<std::uint8_t>(index & 0x0F); });
    return;
  }
  picture.palette = textColours;
  for (int row = 0; row < TextCellScreen::rows; ++row) {
    for (int column = 0; column < TextCellScreen::columns; ++column) {
      paintCell(picture, text_, column, row, phase);
    }
  }
}

PictureArea PcScreen::paintBlinkChange(IndexedPicture& picture, BlinkPhase from, BlinkPhase to) const {
  if (from.blinkingCharactersShown != to.blinkingCharactersShown && anyCharacterBlinks()) {
    paint(picture, to);
    return {0, 0, picture.width, picture.height};
  }
  if (from.cursorShown == to.cursorShown) {
    return {0, 0, 0, 0};
  }
  const int column = text_.cursorColumn();
  const int row = text_.cursorRow();
  // Enough even if the character phase differs too: no cell has the blink bit at this point, so
  // only the cursor can look different. A cursor at column 10, row 5 gives the area 80, 80, 8, 16.
  paintCell(picture, text_, column, row, to);
  return {column * cellWidth, row * cellHeight, cellWidth, cellHeight};
}

bool PcScreen::anyCharacterBlinks() const {
  for (int row = 0; row < TextCellScreen::rows; ++row) {
    for (int column = 0; column < TextCellScreen::columns; ++column) {
      if ((text_.cell(column, row).attribute & blinkBit) != 0) {
        return true;
      }
    }
  }
  return false;
}

void PcScreen::changed() {
  // Calling an empty std::function would throw, and there is no listener until a host sets one.
  if (listener_) {
    listener_();
  }
}
