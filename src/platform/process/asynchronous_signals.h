// Keeping the asynchronous signals (break key, termination, job control...)
// away from a thread.
//
// The window waits for events inside SDL, which retries its wait when a
// signal interrupts it, so a signal handled on that thread would go unnoticed
// until the next event. With the signals blocked there, the kernel hands them
// to the key reader thread instead, whose wait does end on them. Threads
// started inside a blocked scope (by SDL or a graphics driver) inherit the
// block, which is wanted too. Faults raised by the code itself (SIGSEGV,
// SIGFPE...) are never blocked.
#pragma once

#include <csignal>

sigset_t asynchronousSignals();

class AsynchronousSignalsBlocked {
 public:
  AsynchronousSignalsBlocked();
  AsynchronousSignalsBlocked(const AsynchronousSignalsBlocked&) = delete;
  AsynchronousSignalsBlocked& operator=(const AsynchronousSignalsBlocked&) = delete;
  ~AsynchronousSignalsBlocked();

  // The mask the thread had before the block.
  const sigset_t& previousMask() const { return previous_; }

 private:
  sigset_t previous_;
};
