// Keys waiting to be read, in the order they came: decoded from a terminal's
// bytes, or taken from a window's events.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "platform/keyboard.h"

class KeyQueue {
 public:
  void push(Key key) { keys_.push_back(key); }
  // The first key waiting, taken off; nothing while none waits.
  std::optional<Key> next() {
    if (keys_.empty()) {
      return std::nullopt;
    }
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  void clear() { keys_.clear(); }
  std::size_t size() const { return keys_.size(); }

 private:
  std::deque<Key> keys_;
};
