#include "platform/web/browser/page_keyboard.h"

#include <emscripten.h>

#include <array>

#include "platform/web/page_keys.h"

namespace {

constexpr int noTimeout = -1;
constexpr int timedOut = -1;
constexpr int controlHeld = 1;
constexpr int altHeld = 2;

// The page's side (web/page.js): waits for the next key-down event, at most
// `timeout` milliseconds unless that is -1. Writes the event's key and code
// as UTF-8 and returns the modifiers held, or -1 when the time ran out.
EM_ASYNC_JS(int, waitForPageKey, (char* key, int keySize, char* code, int codeSize, int timeout), {
  const event = await Module.mesh3NextKey(timeout);
  if (event === null) {
    return -1;
  }
  stringToUTF8(event.key, key, keySize);
  stringToUTF8(event.code, code, codeSize);
  return (event.ctrlKey ? 1 : 0) | (event.altKey ? 2 : 0);
});

EM_JS(void, discardPageKeys, (), { Module.mesh3DiscardKeys(); });

}  // namespace

Key PageKeyboard::readKey() {
  for (;;) {
    const auto untilBlink = display_.show();
    const int timeout = untilBlink ? static_cast<int>(untilBlink->count()) : noTimeout;
    // Key names are short ("ArrowDown"); a longer one is no PC key anyway.
    std::array<char, 32> key{};
    std::array<char, 32> code{};
    const int modifiers = waitForPageKey(key.data(), key.size(), code.data(), code.size(), timeout);
    if (modifiers == timedOut) {
      continue;
    }
    const KeyDown down =
        translatePageKey({key.data(), code.data(), (modifiers & controlHeld) != 0, (modifiers & altHeld) != 0});
    switch (down.action) {
      case KeyDown::Action::none:
        continue;
      case KeyDown::Action::key:
        return down.key;
      case KeyDown::Action::breakKey:
        breakPressed_ = true;
        return {KeyKind::interrupted, 0};
    }
  }
}

void PageKeyboard::discardPending() {
  discardPageKeys();
  breakPressed_ = false;
}
