#include "platform/window/window_keyboard.h"

#include <SDL.h>

#include <exception>
#include <string>

#include "platform/charset/control_codes.h"
#include "platform/process/asynchronous_signals.h"
#include "platform/process/exit_codes.h"
#include "platform/process/rescue.h"
#include "platform/window/broken_pipe_swallowed.h"

namespace {

constexpr Key enterKey{KeyKind::character, control::enter};
constexpr Key interruptedKey{KeyKind::interrupted, 0};

}  // namespace

WindowKeyboard::WindowKeyboard(WindowDisplay& window, Keyboard& terminal) : window_(window), terminal_(terminal) {}

// No exception may leave the window module for the program (window_parts.h),
// so a reader thread that cannot be had ends the run here, the program's own
// rescue giving the terminal back.
void WindowKeyboard::startReader() {
  try {
    reader_.emplace(terminal_, [this] { window_.video().wake(); });
  } catch (const std::exception& failure) {
    rescueTerminalAndExit(internalFailureExitCode, std::string(internalFailureReason) + failure.what());
  }
}

Key WindowKeyboard::readKey() {
  if (const std::optional<Key> key = input_.nextKey()) {
    return *key;
  }
  if (window_.displayLost()) {
    return {KeyKind::displayLost, 0};
  }
  if (window_.isOpen()) {
    return readWhileWindowOpen();
  }
  return readFromTerminal();
}

// Once the reader has started, the terminal is read through it alone, also
// after the window is gone.
Key WindowKeyboard::readFromTerminal() {
  if (terminalEnded_) {
    return {KeyKind::endOfInput, 0};
  }
  Key key{};
  if (reader_) {
    const AsynchronousSignalsBlocked blocked;  // they must end the reader's wait, not land here
    key = reader_->waitAndTake();
  } else {
    key = terminal_.readKey();
  }
  terminalEnded_ = key.kind == KeyKind::endOfInput;
  return key;
}

// The asynchronous signals stay blocked on this thread for the whole wait,
// from the first look at the stop flags on: one taken here between that look
// and the wait in SDL would go unnoticed, while on the reader's thread it
// always ends the reader's wait. The reader is started before the block, as
// it waits with the signal mask it starts with.
Key WindowKeyboard::readWhileWindowOpen() {
  if (!reader_) {
    startReader();
  }
  const AsynchronousSignalsBlocked blocked;
  const BrokenPipeSwallowed quiet;
  window_.presentIfChanged();
  for (;;) {
    if (const std::optional<Key> key = input_.nextKey()) {
      return *key;
    }
    if (input_.breakTyped() || terminal_.pendingStop() != StopRequest::none) {
      return interruptedKey;
    }
    if (terminalEnded_) {
      return {KeyKind::endOfInput, 0};
    }
    if (const std::optional<Key> key = reader_->take()) {
      terminalEnded_ = key->kind == KeyKind::endOfInput;
      return *key;
    }
    reader_->request();
    SDL_Event event;
    if (window_.video().waitForEvent(event) == SdlVideo::Waited::lost) {
      return {KeyKind::displayLost, 0};
    }
    switch (input_.take(event)) {
      case WindowInput::Request::close:
        input_.add(enterKey);
        break;
      case WindowInput::Request::repaint:
        window_.present();
        break;
      case WindowInput::Request::none:
        break;
    }
    if (!window_.isOpen()) {
      return readFromTerminal();
    }
  }
}

StopRequest WindowKeyboard::pendingStop() {
  const StopRequest terminal = terminal_.pendingStop();
  if (terminal == StopRequest::none && input_.breakTyped()) {
    return StopRequest::breakKey;
  }
  return terminal;
}

void WindowKeyboard::takeInTypedKeys() {
  if (!reader_) {
    terminal_.takeInTypedKeys();
  }
}

void WindowKeyboard::discardPending() {
  input_.clear();
  if (reader_) {
    reader_->discard();
  } else {
    terminal_.discardPending();
  }
}
