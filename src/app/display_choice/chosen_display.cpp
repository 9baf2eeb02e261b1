#include "app/display_choice/chosen_display.h"

#include "platform/terminal_graphics/terminal_probe.h"
#include "platform/terminal_graphics/text_area.h"

namespace {

PictureHelp pictureHelpFor(const TerminalEnvironment& terminal) {
  switch (multiplexerOf(terminal)) {
    case Multiplexer::tmux: return PictureHelp::tmuxPassthrough;
    case Multiplexer::screen: return PictureHelp::outsideScreen;
    case Multiplexer::none: break;
  }
  return terminal.xtermVersionSet ? PictureHelp::xtermAsVt340 : PictureHelp::pictureTerminal;
}

const char* kindName(ImageKind kind) {
  switch (kind) {
    case ImageKind::sixel: return "sixel";
    case ImageKind::kitty: return "kitty graphics";
    case ImageKind::iterm: return "iTerm2 image";
    case ImageKind::none: break;
  }
  return "none";
}

}  // namespace

ChosenDisplay::ChosenDisplay(DisplaySettings settings, GraphicsDisplay& window, TerminalKeyboard* terminalKeys,
                             int outputFd)
    : settings_(std::move(settings)),
      window_(window),
      terminalKeys_(terminalKeys),
      outputFd_(outputFd),
      facts_{settings_.requested, settings_.remoteSession, std::nullopt, std::nullopt,
             pictureHelpFor(settings_.terminal)} {}

ChosenDisplay::~ChosenDisplay() {
  if (terminalChosen()) {
    terminalKeys_->onWaitEvent({});
  }
}

bool ChosenDisplay::available() {
  if (!decided_) {
    decide();
  }
  return chosen_ != nullptr;
}

void ChosenDisplay::decide() {
  decided_ = true;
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

bool ChosenDisplay::terminalShowsImages() {
  if (terminalKeys_ == nullptr || outputFd_ < 0) {
    return false;
  }
  // A dumb terminal is sent no control sequences at all, questions included.
  const Multiplexer multiplexer = multiplexerOf(settings_.terminal);
  if (multiplexer == Multiplexer::screen || settings_.terminal.term == "dumb") {
    return false;
  }
  const TerminalAnswers answers = askTerminal(outputFd_, *terminalKeys_, multiplexer,
                                              settings_.remoteSession ? remoteAnswerTimeout : localAnswerTimeout);
  const ImageRoute route = chooseImageRoute(settings_.terminal, answers);
  if (route.kind == ImageKind::none) {
    return false;
  }
  terminal_.emplace(outputFd_, route, answers, windowSizeOf(outputFd_));
  return true;
}

bool ChosenDisplay::terminalChosen() const { return terminal_ && chosen_ == &*terminal_; }

bool ChosenDisplay::enter(const Framebuffer& screen, const std::array<PaletteColour, 16>& palette) {
  const bool entered = chosen_ != nullptr && chosen_->enter(screen, palette);
  enterFailed_ = chosen_ != nullptr && !entered;
  if (entered && terminalChosen()) {
    terminalKeys_->onWaitEvent([this](WaitEvent event) { terminal_->follow(event); });
  }
  return entered;
}

void ChosenDisplay::frameChanged() {
  if (chosen_ != nullptr) {
    chosen_->frameChanged();
  }
}

void ChosenDisplay::leave() {
  if (terminalChosen()) {
    terminalKeys_->onWaitEvent({});
  }
  if (chosen_ != nullptr) {
    chosen_->leave();
  }
}

void ChosenDisplay::finishShowing() {
  if (terminalChosen()) {
    terminalKeys_->onWaitEvent({});
    terminal_->finishShowing();
  }
}

std::string ChosenDisplay::reducedPictureNote() const { return terminalChosen() ? terminal_->reducedNote() : ""; }
