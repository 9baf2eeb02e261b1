// The keyboard of the web page: keys from the page's key-down events.
//
// A key read suspends the program until the page hands over its next event
// (the page stays responsive meanwhile); before it waits, the screen is
// shown, and while it waits in text mode it wakes for the blink. Keys typed
// while the program is busy wait in the page's queue. Ctrl-C and Ctrl-Break
// set the break flag and cut the read short.
#pragma once

#include "platform/keyboard.h"
#include "platform/web/browser/page_display.h"

class PageKeyboard final : public Keyboard {
 public:
  explicit PageKeyboard(PageDisplay& display) : display_(display) {}

  Key readKey() override;
  StopRequest pendingStop() override { return breakPressed_ ? StopRequest::breakKey : StopRequest::none; }
  // The page never ends a run from outside.
  int terminationExitCode() override { return 0; }
  // Empties the page's queue and clears the break flag.
  void discardPending() override;

 private:
  PageDisplay& display_;
  bool breakPressed_ = false;
};
