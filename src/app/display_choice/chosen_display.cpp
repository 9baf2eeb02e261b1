/*
 * Chooses a display once and passes the later calls on to it. The first available() runs decide(),
 * which alternates between asking nextDisplayStep what to do and looking up the fact it wants. The
 * outcome is `chosen_`: null, the caller's window, or the terminal display held in `terminal_`.
 * Until available() has been called nothing is chosen, so enter() returns false and the other
 * calls do nothing.
 */
#include "app/display_choice/chosen_display.h"

#include <sys/ioctl.h>

#include "platform/terminal_graphics/terminal_probe.h"
#include "platform/terminal_graphics/text_area.h"

namespace {

// A terminal that gives no size in pixels at all is taken to have room for
// the screen once.
constexpr PixelSize unknownTextArea{screenWidth, screenHeight};

const char* kindName(ImageKind kind) {
  switch (kind) {
    case ImageKind::sixel: return "sixel";
    case ImageKind::kitty: return "kitty graphics";
    case ImageKind::iterm: return "iTerm2 image";
    case ImageKind::none: break;
  }
  return "none";
}

// Terminals may leave the pixel fields at 0 even when the call succeeds, while rows and columns
// are filled.
WindowSize windowSizeOf(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0) {
    return {};
  }
  return {size.ws_row, size.ws_col, size.ws_xpixel, size.ws_ypixel};
}

}  // namespace

// `facts_` reads from `settings_`, not from the moved-from parameter; this works because
// `settings_` is declared before it and so is initialised first.
ChosenDisplay::ChosenDisplay(DisplaySettings settings, GraphicsDisplay& window, TerminalKeyboard* terminalKeys,
                             int outputFd)
    : settings_(std::move(settings)),
      window_(window),
      terminalKeys_(terminalKeys),
      outputFd_(outputFd),
      facts_{settings_.requested, settings_.remoteSession, std::nullopt, std::nullopt} {}

bool ChosenDisplay::available() {
  if (!decided_) {
    decide();
  }
  return chosen_ != nullptr;
}

void ChosenDisplay::decide() {
  decided_ = true;
  // Each lookup fills a fact that was empty, so it is not asked for twice and the loop ends after
  // at most two lookups. A local automatic run without a window goes lookForWindow, askTerminal,
  // then useTerminal or useNone.
  for (;;) {
    switch (nextDisplayStep(facts_)) {
      case DisplayStep::lookForWindow:
        facts_.windowReachable = window_.available();
        break;
      case DisplayStep::askTerminal:
        facts_.terminalShowsImages = terminalShowsImages();
        break;
      case DisplayStep::useWindow:
        chosen_ = &window_;
        note_ = "the window";
        return;
      case DisplayStep::useTerminal:
        // useTerminal comes only once terminalShowsImages() has returned true, and by then it has
        // filled `terminal_`. The pointer leads into this object's own member.
        chosen_ = &*terminal_;
        note_ = std::string("the terminal, as ") + kindName(terminal_->route().kind) +
                (terminal_->route().throughTmux ? " through tmux" : "") + ", " +
                std::to_string(terminal_->pictureSize().width) + "x" + std::to_string(terminal_->pictureSize().height);
        return;
      case DisplayStep::useNone:
        note_ = "none";
        return;
    }
  }
}

// Besides answering, this builds `terminal_` just before returning true; on each false path it
// stays empty. The route is settled before the size, because the area left for the picture depends
// on the kind of image.
bool ChosenDisplay::terminalShowsImages() {
  if (terminalKeys_ == nullptr || outputFd_ < 0) {
    return false;
  }
  // A dumb terminal is sent no control sequences at all, questions included.
  const Multiplexer multiplexer = multiplexerOf(settings_.terminal);
  if (multiplexer == Multiplexer::screen || settings_.terminal.term == "dumb") {
    return false;
  }
  const TerminalAnswers answers = askTerminal(outputFd_, *terminalKeys_, multiplexer);
  const ImageRoute route = chooseImageRoute(settings_.terminal, answers);
  if (route.kind == ImageKind::none) {
    return false;
  }
  const WindowSize window = windowSizeOf(outputFd_);
  const PixelSize area = textAreaOf(window, answers).value_or(unknownTextArea);
  terminal_.emplace(outputFd_, route, shownSizeFor(pictureAreaFor(route.kind, area, window.rows)));
  return true;
}

bool ChosenDisplay::enter(const Framebuffer& screen, const std::array<PaletteColour, 16>& palette) {
  const bool entered = chosen_ != nullptr && chosen_->enter(screen, palette);
  // Set anew on each call, and only when a chosen display refused to open; with none chosen,
  // showedNothing() goes by the null `chosen_`.
  enterFailed_ = chosen_ != nullptr && !entered;
  return entered;
}

void ChosenDisplay::frameChanged() {
  if (chosen_ != nullptr) {
    chosen_->frameChanged();
  }
}

void ChosenDisplay::leave() {
  if (chosen_ != nullptr) {
    chosen_->leave();
  }
}

void ChosenDisplay::showChanges() {
  // showChanges() belongs to the terminal display and not to the common interface, so it is called
  // on `terminal_` directly, and only when that is the display in use.
  if (terminal_ && chosen_ == &*terminal_) {
    terminal_->showChanges();
  }
}

void ChosenDisplay::finishShowing() {
  if (terminal_ && chosen_ == &*terminal_) {
    terminal_->finishShowing();
  }
}
