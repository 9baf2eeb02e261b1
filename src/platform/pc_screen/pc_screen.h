// The PC's screen as one picture: the program's text screen and its
// graphics display at once, so that a host (a desktop window, a web page's
// canvas, the recorder) shows whichever mode the display is in, as the old
// PC's monitor did.
//
// Text mode: 80x25 cells of 8x16 pixels, a 640x400 picture in the 16 text
// colours; glyphs from the 8x16 CP866 font, the foreground colour from bits
// 0-3 of the attribute, the background from bits 4-6, and bit 7 making the
// character blink; the cursor, an underline in the cell's foreground colour,
// blinks at the cursor position, where the keyboard's echo goes next.
// Graphics mode (from enter to leave): the 640x480 framebuffer in its
// palette. Leaving graphics brings back the text mode, which the caller
// then clears.
//
// Hosts hear of every change through the listener: after each statement's
// text output (flush), each change of the framebuffer, and each mode
// switch. They show the picture before the next wait for a key; in text
// mode they also redraw when the blink phase changes.
//
//   PcScreen screen;
//   screen.whenPictureChanges([&] { needsRedraw = true; });
//   VideoAdapter video(screen, screen);
//   ...
//   screen.paint(picture, blinkPhaseAt(elapsed));
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/graphics_display.h"
#include "platform/pc_screen/text_cell_screen.h"
#include "platform/indexed_picture.h"
#include "platform/pc_screen/blink_phase.h"
#include "platform/text_screen.h"

inline constexpr int textPictureWidth = 640;
inline constexpr int textPictureHeight = 400;

class PcScreen final : public TextScreen, public GraphicsDisplay {
 public:
  using PictureChanged = std::function<void()>;

  explicit PcScreen(std::uint8_t startupAttribute = 0x07) : text_(startupAttribute) {}

  void writeByte(std::uint8_t byte, std::uint8_t attribute) override;
  void clear(std::uint8_t attribute) override;
  std::uint8_t startupAttribute() const override { return text_.startupAttribute(); }
  void flush() override;

  // A 640x480 picture is always there to show.
  bool available() override { return true; }
  bool enter(const Framebuffer& screen, const std::array<PaletteColour, 16>& palette) override;
  void frameChanged() override { changed(); }
  void leave() override;

  // Called on every change of the picture; replaces any listener before.
  void whenPictureChanges(PictureChanged listener) { listener_ = std::move(listener); }

  bool inGraphicsMode() const { return graphics_ != nullptr; }
  // The text screen's cells, cursor included, as they stand.
  const TextCellScreen& text() const { return text_; }
  // The picture's size in the mode now shown.
  int pictureWidth() const;
  int pictureHeight() const;
  // Draws what the screen shows into `picture`, resized to the mode's size,
  // with the mode's palette; the blinks as `phase` has them.
  void paint(IndexedPicture& picture, BlinkPhase phase = steadyPhase) const;
  // Brings a text picture painted in phase `from` to phase `to`, repainting
  // only what the blink changes: the cursor's cell, or the whole picture when
  // characters with the blink bit are on the screen and their phase differs.
  // Returns the area repainted. Nothing else may have changed meanwhile.
  PictureArea paintBlinkChange(IndexedPicture& picture, BlinkPhase from, BlinkPhase to) const;

 private:
  void changed();
  bool anyCharacterBlinks() const;

  TextCellScreen text_;
  bool textWritten_ = false;  // since the last flush
  const Framebuffer* graphics_ = nullptr;
  std::array<PaletteColour, 16> palette_{};
  PictureChanged listener_;
};
