// The signals whose default action ends the process, other than the ones the
// run handles itself (stop_signals.h), caught for the length of a run: SIGQUIT,
// SIGUSR1, SIGALRM and the like sent from outside, and the crashes (SIGSEGV,
// SIGBUS, SIGABRT...) of our code or of a library. The handler gives the
// terminal back (rescue.h) and then lets the signal take its default
// course, so the process still ends by that signal and its exit status says
// so. A signal the run inherited as ignored stays ignored; a handler found in
// place (a sanitizer's) is replaced for the run and put back after it.
#pragma once

#include <csignal>
#include <utility>
#include <vector>

class FatalSignalHandlers {
 public:
  FatalSignalHandlers();
  FatalSignalHandlers(const FatalSignalHandlers&) = delete;
  FatalSignalHandlers& operator=(const FatalSignalHandlers&) = delete;
  // Puts the previous dispositions back.
  ~FatalSignalHandlers();

 private:
  std::vector<std::pair<int, struct sigaction>> saved_;
};
