#include "platform/window/pc_window.h"

#include <SDL.h>

#include <exception>
#include <string>

#include "platform/charset/control_codes.h"
#include "platform/process/asynchronous_signals.h"
#include "platform/process/exit_codes.h"
#include "platform/process/rescue.h"
#include "platform/window/broken_pipe_swallowed.h"
#include "platform/window/picture_difference.h"

namespace {

constexpr Key enterKey{KeyKind::character, control::enter};
constexpr Key interruptedKey{KeyKind::interrupted, 0};

}  // namespace

PcWindow::PcWindow(PcScreen& screen, SignalStops& stops) : screen_(screen), frames_(screen), stops_(stops) {}

// The window goes before the video; the signal watch before either.
PcWindow::~PcWindow() {
  signalWatch_.reset();
  window_.close();
  video_.stop();
}

// The signal watch starts here, before any signal block: it waits with the
// signal mask it starts with. No exception may leave the window module for
// the program (window_parts.h), so a thread that cannot be had ends the run
// here, the program's own rescue giving the terminal back.
bool PcWindow::open() {
  if (!video_.start()) {
    return false;
  }
  frames_.paint();
  const IndexedPicture& picture = frames_.picture();
  if (!window_.open(picture.width, picture.height)) {
    video_.stop();
    return false;
  }
  try {
    signalWatch_.emplace(stops_, [this] { video_.wake(); });
  } catch (const std::exception& failure) {
    rescueTerminalAndExit(internalFailureExitCode, std::string(internalFailureReason) + failure.what());
  }
  show({0, 0, picture.width, picture.height});
  return true;
}

// The asynchronous signals stay blocked on this thread for the whole wait,
// from the first look at the stop flags on: one taken here between that look
// and the wait in SDL would go unnoticed, while on the signal watch's thread
// it always ends its wait, which wakes this one.
Key PcWindow::readKey() {
  const AsynchronousSignalsBlocked blocked;
  const BrokenPipeSwallowed quiet;  // once for the whole wait, not at each blink
  for (;;) {
    if (const std::optional<Key> key = input_.nextKey()) {
      return *key;
    }
    if (pendingStop() != StopRequest::none) {
      return interruptedKey;
    }
    showIfDue();
    SDL_Event event;
    switch (video_.waitForEvent(event, frames_.untilBlinkChanges())) {
      case SdlVideo::Waited::lost:
        return {KeyKind::displayLost, 0};
      case SdlVideo::Waited::timedOut:
        continue;
      case SdlVideo::Waited::event:
        break;
    }
    switch (input_.take(event)) {
      case WindowInput::Request::close:
        if (screen_.inGraphicsMode()) {
          input_.add(enterKey);
        } else {
          input_.typeBreak();
        }
        break;
      case WindowInput::Request::repaint:
        frames_.paint();
        show({0, 0, frames_.picture().width, frames_.picture().height});
        break;
      case WindowInput::Request::none:
        break;
    }
  }
}

StopRequest PcWindow::pendingStop() {
  const StopRequest signalled = stops_.pendingStop();
  if (signalled == StopRequest::none && input_.breakTyped()) {
    return StopRequest::breakKey;
  }
  return signalled;
}

int PcWindow::terminationExitCode() { return stops_.terminationExitCode(); }

// The signal watch clears the flags on its own thread, and forgets the stop
// it reported, so that the next one wakes the wait again.
void PcWindow::discardPending() {
  input_.clear();
  if (signalWatch_) {
    signalWatch_->discard();
  } else {
    stops_.discardPending();
  }
}

void PcWindow::showIfDue() {
  if (frames_.paintIfDue() == PcScreenFrames::Painted::nothing) {
    return;
  }
  const PictureArea changed = differingArea(shown_, frames_.picture());
  if (!changed.empty()) {
    show(changed);
  }
}

void PcWindow::show(const PictureArea& changed) {
  const IndexedPicture& picture = frames_.picture();
  const bool whole = changed == PictureArea{0, 0, picture.width, picture.height};
  window_.show(viewOf(picture), picture.palette, whole ? std::nullopt : std::optional<PictureArea>(changed));
  shown_ = picture;
}
