#include "platform/terminal_graphics/terminal_graphics_display.h"

#include "platform/process/rescue.h"
#include "platform/process/write_all.h"
#include "platform/terminal_graphics/picture_sequence.h"

namespace {

constexpr std::string_view toAlternateScreen = "\x1b[?1049h\x1b[?25l\x1b[2J\x1b[H";
constexpr std::string_view clearScreen = "\x1b[2J";
constexpr std::string_view pictureCorner = "\x1b[H";
constexpr std::string_view toTextScreen = "\x1b[?1049l\x1b[?25h";

}  // namespace

TerminalGraphicsDisplay::TerminalGraphicsDisplay(int outputFd, ImageRoute route, const TerminalAnswers& answers,
                                                 const WindowSize& window)
    : fd_(outputFd),
      route_(route),
      answers_(answers),
      answeredWindow_(window),
      window_(window),
      form_(pictureFormFor(route.kind, window, answers)) {}

TerminalGraphicsDisplay::~TerminalGraphicsDisplay() { leave(); }

void TerminalGraphicsDisplay::finishShowing() {
  showChanges();
  leave();
}

bool TerminalGraphicsDisplay::enter(const Framebuffer& screen, const std::array<PaletteColour, 16>& palette) {
  if (!available() || !writeAll(fd_, toAlternateScreen)) {
    return false;
  }
  rescueRegistration_ = rememberScreenUndo(fd_, toTextScreen);
  screen_ = &screen;
  palette_ = palette;
  changed_ = true;
  return true;
}

void TerminalGraphicsDisplay::leave() {
  if (screen_ == nullptr) {
    return;
  }
  writeAll(fd_, pictureRemoval(route_) + std::string(toTextScreen));
  forgetScreenUndo(rescueRegistration_);
  rescueRegistration_ = -1;
  screen_ = nullptr;
}

void TerminalGraphicsDisplay::follow(WaitEvent event) {
  if (screen_ == nullptr) {
    return;
  }
  switch (event) {
    case WaitEvent::inputQuiet:
      break;
    case WaitEvent::continued:
      // The shell had the main screen meanwhile.
      writeAll(fd_, toAlternateScreen);
      changed_ = true;
      break;
    case WaitEvent::resized:
      refit();
      break;
  }
  showChanges();
}

void TerminalGraphicsDisplay::refit() {
  window_ = windowSizeOf(fd_);
  form_ = pictureFormFor(route_.kind, window_, answersForWindow(answers_, answeredWindow_, window_));
  // The terminal may have cut, moved or dropped the picture in the resize.
  writeAll(fd_, clearScreen);
  changed_ = true;
}

void TerminalGraphicsDisplay::showChanges() {
  if (screen_ == nullptr || !changed_) {
    return;
  }
  changed_ = false;
  writeAll(fd_, std::string(pictureCorner) + pictureSequence(*screen_, palette_, form_, route_));
}

std::string TerminalGraphicsDisplay::reducedNote() const {
  return reducedPictureNote(route_.kind, window_, answersForWindow(answers_, answeredWindow_, window_));
}
