// The text screen of the stand-in PC, as its display services offer it: a
// teletype that writes one CP866 byte at a time in an 8-bit attribute
// (foreground bits 0-3, background bits 4-6, blink bit 7).
//
// writeByte: CR to column 1; LF one row down, scrolling at the bottom; BS one
// column left without erasing, not past column 1; BEL beeps; any other byte is
// its glyph, and after the last column the cursor goes to column 1 of the next
// row at once.
#pragma once

#include <cstdint>

class TextScreen {
 public:
  virtual ~TextScreen() = default;
  virtual void writeByte(std::uint8_t byte, std::uint8_t attribute) = 0;
  // Whole screen blank in the attribute, cursor at the top left.
  virtual void clear(std::uint8_t attribute) = 0;
  // The text mode set again when graphics close: the whole screen blank as
  // the mode begins, cursor at the top left. On the PC that is light grey on
  // black (07h); a screen with colours of its own may give it those instead.
  virtual void restoreTextMode() { clear(0x07); }
  // The attribute of the cell under the cursor when the program started.
  virtual std::uint8_t startupAttribute() const = 0;
  // Makes what was written visible (a terminal flushes its output).
  virtual void flush() = 0;
};
