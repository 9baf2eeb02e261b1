// A keyboard for the window tests whose readKey blocks until the test hands
// it a key from another thread, as a terminal does until the user types.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

#include "platform/keyboard.h"

// A read still waiting when the keyboard goes away ends with the end of
// input, and the destructor waits until it has, so no thread is left inside.
class GatedKeyboard final : public Keyboard {
 public:
  GatedKeyboard() = default;
  GatedKeyboard(const GatedKeyboard&) = delete;
  GatedKeyboard& operator=(const GatedKeyboard&) = delete;
  ~GatedKeyboard() override {
    std::unique_lock lock(mutex_);
    closed_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return readsInProgress_ == 0; });
  }

  void type(Key key) {
    const std::lock_guard lock(mutex_);
    keys_.push_back(key);
    changed_.notify_all();
  }
  int readsStarted() {
    const std::lock_guard lock(mutex_);
    return readsStarted_;
  }

  Key readKey() override {
    std::unique_lock lock(mutex_);
    ++readsStarted_;
    ++readsInProgress_;
    changed_.wait(lock, [this] { return !keys_.empty() || closed_ || cancelled_; });
    --readsInProgress_;
    changed_.notify_all();
    if (std::exchange(cancelled_, false)) {
      return {KeyKind::interrupted, 0};
    }
    if (keys_.empty()) {
      return {KeyKind::endOfInput, 0};
    }
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  StopRequest pendingStop() override { return stop_; }
  int terminationExitCode() override { return 0; }
  void discardPending() override { ++discards; }
  void cancelRead() override {
    const std::lock_guard lock(mutex_);
    cancelled_ = true;
    changed_.notify_all();
  }

  std::atomic<StopRequest> stop_ = StopRequest::none;
  std::atomic<int> discards = 0;

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Key> keys_;
  int readsStarted_ = 0;
  int readsInProgress_ = 0;
  bool closed_ = false;
  bool cancelled_ = false;
};
