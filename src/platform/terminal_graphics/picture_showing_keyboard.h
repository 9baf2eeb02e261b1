// A keyboard that, before each wait for a key, has the changed picture
// shown (a display that shows only when asked, such as the terminal's):
// every key typed at the results screen is drawn before the next one is
// waited for.
#pragma once

#include <functional>
#include <utility>

#include "platform/keyboard.h"

class PictureShowingKeyboard final : public Keyboard {
 public:
  PictureShowingKeyboard(Keyboard& keys, std::function<void()> showChanges)
      : keys_(keys), showChanges_(std::move(showChanges)) {}

  Key readKey() override {
    showChanges_();
    return keys_.readKey();
  }
  void takeInTypedKeys() override { keys_.takeInTypedKeys(); }
  bool keyWaiting() override { return keys_.keyWaiting(); }
  StopRequest pendingStop() override { return keys_.pendingStop(); }
  int terminationExitCode() override { return keys_.terminationExitCode(); }
  void discardPending() override { keys_.discardPending(); }
  void cancelRead() override { keys_.cancelRead(); }

 private:
  Keyboard& keys_;
  std::function<void()> showChanges_;
};
