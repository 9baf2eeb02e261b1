// The keyboard of a run that may show its graphics screen in a window: while
// the window is open, keys come from the window and from the terminal
// keyboard alike, whichever the user types on; otherwise every call goes to
// the terminal keyboard.
//
// Waiting costs no processor time: the wait sleeps in SDL until a window
// event arrives, or until the terminal keyboard, read on a thread of its own
// (BackgroundKeyReader), has a key or sees a signal and sends a wake-up event.
// The picture is presented before each wait and whenever the window is
// uncovered or resized.
//
// Closing the window counts as Enter: at the results screen, the only place
// the window is open, it ends the wait just as Enter does, and the run ends
// normally with the text screen back, which is what a user closing a results
// window expects (the break key would end it as cut short, exit code 255).
//
// When the terminal's input ends (piped keys used up, a terminal hung up)
// while the window is open, the wait ends with the end of input: no Enter can
// come from there any more, and a run fed by a script must not wait for ever.
#pragma once

#include <optional>

#include "platform/keyboard.h"
#include "platform/window/background_key_reader.h"
#include "platform/window/window_display.h"
#include "platform/window/window_input.h"

class WindowKeyboard final : public Keyboard {
 public:
  // Both must outlive the keyboard.
  WindowKeyboard(WindowDisplay& window, Keyboard& terminal);

  Key readKey() override;
  // While the key reader runs, it takes in the terminal's keys itself.
  void takeInTypedKeys() override;
  // The terminal's stop requests, and the break key typed in the window.
  StopRequest pendingStop() override;
  int terminationExitCode() override { return terminal_.terminationExitCode(); }
  // Drops the window's keys typed ahead and the terminal's too (through the
  // key reader, once it runs).
  void discardPending() override;

 private:
  void startReader();
  Key readWhileWindowOpen();
  Key readFromTerminal();

  WindowDisplay& window_;
  Keyboard& terminal_;
  // Started at the first wait on the window; from then on the terminal is
  // read only through it, so the order of its keys is kept.
  std::optional<BackgroundKeyReader> reader_;
  WindowInput input_;           // typed in the window, not yet read
  bool terminalEnded_ = false;  // the terminal reported the end of its input
};
