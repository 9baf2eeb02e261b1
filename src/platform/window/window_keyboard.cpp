#include "platform/window/window_keyboard.h"

#include <SDL.h>

#include <exception>
#include <string>

#include "platform/charset/control_codes.h"
#include "platform/process/exit_codes.h"
#include "platform/process/rescue.h"
#include "platform/process/asynchronous_signals.h"
#include "platform/window/window_keys.h"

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
    reader_.emplace(terminal_, [this] { window_.wakeWaiter(); });
  } catch (const std::exception& failure) {
    rescueTerminalAndExit(internalFailureExitCode, std::string(internalFailureReason) + failure.what());
  }
}

Key WindowKeyboard::readKey() {
  if (!windowKeys_.empty()) {
    const Key key = windowKeys_.front();
    windowKeys_.pop_front();
    return key;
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
  window_.presentIfChanged();
  for (;;) {
    if (!windowKeys_.empty()) {
      const Key key = windowKeys_.front();
      windowKeys_.pop_front();
      return key;
    }
    if (windowBreak_ || terminal_.pendingStop() != StopRequest::none) {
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
    if (!window_.waitForEvent(event)) {
      return {KeyKind::displayLost, 0};
    }
    handle(event);
    if (!window_.isOpen()) {
      return readFromTerminal();
    }
  }
}

void WindowKeyboard::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_TEXTINPUT:
      for (const Key key : translateTextInput(event.text.text)) {
        windowKeys_.push_back(key);
      }
      return;
    case SDL_KEYDOWN: {
      const WindowKeyDown down = translateKeyDown(event.key.keysym);
      if (down.action == WindowKeyDown::Action::key) {
        windowKeys_.push_back(down.key);
      } else if (down.action == WindowKeyDown::Action::breakKey) {
        windowBreak_ = true;
      }
      return;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          windowKeys_.push_back(enterKey);
          return;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
          window_.present();
          return;
        default:
          return;
      }
    default:
      return;
  }
}

StopRequest WindowKeyboard::pendingStop() {
  const StopRequest terminal = terminal_.pendingStop();
  if (terminal == StopRequest::none && windowBreak_) {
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
  windowKeys_.clear();
  windowBreak_ = false;
  if (reader_) {
    reader_->discard();
  } else {
    terminal_.discardPending();
  }
}
