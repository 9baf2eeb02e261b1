// Reads a keyboard on a thread of its own, so that one wait can take keys
// from it and from the window at once.
//
// From its start on, the reader thread is the only one that touches the
// keyboard's input (readKey, takeInTypedKeys, discardPending); the owner sees
// only what the thread publishes: the key it read, on request. The stop flags
// (the keyboard's pendingStop) are the one thing both threads read, and they
// are atomic. Keys are read one at a time, on request, so the keyboard is
// never read further ahead than the program asks.
//
// `wake` is called on the reader thread when a requested key is ready, and
// when a stop request appears while no read is under way (a signal ended the
// reader's idle wait). The owner's wait blocks the asynchronous signals, so
// they land here (see asynchronous_signals.h).
//
// The destructor ends a read under way through the keyboard's cancelRead and
// joins the thread, so nothing runs on once the keyboard may be gone.
#pragma once

#include <csignal>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/keyboard.h"

class BackgroundKeyReader {
 public:
  using Wake = std::function<void()>;

  // Throws std::system_error if the thread or its event descriptor cannot
  // be made.
  BackgroundKeyReader(Keyboard& keyboard, Wake wake);
  BackgroundKeyReader(const BackgroundKeyReader&) = delete;
  BackgroundKeyReader& operator=(const BackgroundKeyReader&) = delete;
  ~BackgroundKeyReader();

  // Starts reading one key, unless a read is under way or a key is waiting.
  void request();
  // The key read, if it is ready; the next request may then start.
  std::optional<Key> take();
  // The next key, waiting for it (requesting it first if need be).
  Key waitAndTake();
  // Drops the key read ahead, ends a read under way, and has the keyboard
  // drop what was typed ahead, on the reader thread; returns once done.
  void discard();

 private:
  void run();
  void readOneKey(std::unique_lock<std::mutex>& lock);
  void discardOnThread(std::unique_lock<std::mutex>& lock);
  void waitIdle(std::unique_lock<std::mutex>& lock);
  void wakeOwner(std::unique_lock<std::mutex>& lock);
  void nudge() const;

  Keyboard& keyboard_;
  Wake wake_;
  // Written to tell the idle thread to look at its state; its ppoll ends on
  // it as well as on a signal.
  int nudge_ = -1;

  std::mutex mutex_;
  std::condition_variable changed_;
  bool requested_ = false;
  bool reading_ = false;            // inside the keyboard's readKey
  bool discardRequested_ = false;
  bool quit_ = false;
  std::optional<Key> ready_;
  // The reader thread's own: the last stop request it reported, and the
  // signal mask it started with, in force inside its waits.
  StopRequest reportedStop_ = StopRequest::none;
  sigset_t waitMask_{};
  std::thread thread_;  // last: started once everything above is set up
};
