/*
 * Builds a signal set by taking the faults out of a full one, and blocks it on the calling thread
 * for a scope.
 */
#include "platform/process/asynchronous_signals.h"

#include <pthread.h>

#include <initializer_list>

sigset_t asynchronousSignals() {
  sigset_t signals;
  sigfillset(&signals);
  for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT, SIGSYS}) {
    sigdelset(&signals, fault);
  }
  return signals;
}

AsynchronousSignalsBlocked::AsynchronousSignalsBlocked() {
  const sigset_t blocked = asynchronousSignals();
  pthread_sigmask(SIG_BLOCK, &blocked, &previous_);
}

// Sets the old mask whole, so signals blocked beforehand stay blocked.
AsynchronousSignalsBlocked::~AsynchronousSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
