// Reads a keyboard on a thread of its own, so that one wait can take keys
// from it and from the window at once.
//
// Keys are read one at a time, on request, so the keyboard is never read
// further ahead than the program asks, and only one thread uses it at a time:
// while a read is under way (reading() is true) the owner may call only the
// keyboard's pendingStop() and terminationExitCode(), which for the terminal
// come from signal flags.
//
// `wake` is called on the reader thread when a requested key is ready, and
// when a stop request appears while no read is under way (a signal ended the
// reader's idle wait). The owner's wait blocks the asynchronous signals, so
// they land here (see asynchronous_signals.h).
//
// If the reader is still inside readKey (or its wake-up call) when it is
// destroyed, the thread is left to finish on its own: a blocked terminal read
// cannot be called off, and this happens only as the program ends, when
// nothing waits for keys any more.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "platform/keyboard.h"

class BackgroundKeyReader {
 public:
  using Wake = std::function<void()>;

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
  // A read is under way on the reader thread.
  bool reading() const;

 private:
  struct Shared;
  static void run(std::shared_ptr<Shared> shared);

  // Shared with the thread, which may outlive this object (see above).
  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};
