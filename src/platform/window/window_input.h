// What the user does in a desktop window, gathered from its events: the
// keys typed, in order, and the break key (window_keys.h); and what the
// window's owner has to answer itself: a request to close the window, or a
// picture the window system has lost (the window uncovered or resized).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/key_queue.h"
#include "platform/keyboard.h"

union SDL_Event;

class WindowInput {
 public:
  enum class Request : std::uint8_t { none, close, repaint };

  // Keeps the keys and the break key of `event`; says what else it asks.
  Request take(const SDL_Event& event);

  std::optional<Key> nextKey() { return keys_.next(); }
  // A key of the owner's own, after those typed so far (Enter for a close).
  void add(Key key) { keys_.push(key); }
  bool breakTyped() const { return breakTyped_; }
  void typeBreak() { breakTyped_ = true; }
  // Drops the keys typed ahead and the break key.
  void clear();

 private:
  KeyQueue keys_;
  bool breakTyped_ = false;
};
