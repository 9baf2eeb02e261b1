/*
 * A non-null screen_ marks the display as showing, and both drawing and leaving do nothing without
 * it. enter() keeps a pointer to the framebuffer but its own copy of the palette, so the
 * framebuffer must outlive each drawing.
 */
#include "platform/terminal_graphics/terminal_graphics_display.h"

#include "platform/terminal_graphics/picture_sequence.h"
#include "platform/process/write_all.h"

namespace {

constexpr std::string_view toAlternateScreen = "\x1b[?1049h\x1b[?25l\x1b[2J\x1b[H";
constexpr std::string_view pictureCorner = "\x1b[H";
constexpr std::string_view toTextScreen = "\x1b[?1049l\x1b[?25h";

}  // namespace

TerminalGraphicsDisplay::~TerminalGraphicsDisplay() { leave(); }

void TerminalGraphicsDisplay::finishShowing() {
  // Must come before leave(), which clears screen_ and would turn the drawing into nothing.
  showChanges();
  leave();
}

bool TerminalGraphicsDisplay::enter(const Framebuffer& screen, const std::array<PaletteColour, 16>& palette) {
  if (!available() || !writeAll(fd_, toAlternateScreen)) {
    return false;
  }
  screen_ = &screen;
  palette_ = palette;
  changed_ = true;
  return true;
}

void TerminalGraphicsDisplay::leave() {
  if (screen_ == nullptr) {
    return;
  }
  // The picture is removed while the alternate screen is still shown.
  writeAll(fd_, pictureRemoval(route_) + std::string(toTextScreen));
  // Makes a second leave() harmless, such as the destructor's after finishShowing().
  screen_ = nullptr;
}

void TerminalGraphicsDisplay::showChanges() {
  if (screen_ == nullptr || !changed_) {
    return;
  }
  changed_ = false;
  writeAll(fd_, std::string(pictureCorner) + pictureSequence(*screen_, palette_, size_, route_));
}
