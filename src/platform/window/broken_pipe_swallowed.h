// Keeping the SIGPIPE of a write to the display server's socket away from
// the program.
//
// The window system's libraries write to their socket with plain writes;
// where the server has hung up, the kernel answers with EPIPE and a SIGPIPE
// for the writing thread, which the program's own handler would take for a
// closed standard output and end the run as "stopped by a signal". The
// libraries see the EPIPE themselves and report a broken connection, which
// is what the window makes of it. So for the scope of a call into them the
// thread blocks SIGPIPE, and a SIGPIPE that became pending for the thread
// meanwhile is taken off before the old mask comes back. Scopes nest: only
// the outermost of a thread does the work, so that a wait that wakes for
// the blink many times a second costs no system calls of its own.
#pragma once

#include <csignal>

class BrokenPipeSwallowed {
 public:
  BrokenPipeSwallowed();
  BrokenPipeSwallowed(const BrokenPipeSwallowed&) = delete;
  BrokenPipeSwallowed& operator=(const BrokenPipeSwallowed&) = delete;
  ~BrokenPipeSwallowed();

 private:
  bool outermost_;
  sigset_t previous_{};
  bool pendingBefore_ = false;  // a SIGPIPE from before the scope is not ours to take
};
