/*
 * Counts the open scopes of each thread, so that the outermost object saves the mask, blocks the
 * signal and restores the mask, while nested ones change only the count.
 */
#include "platform/window/broken_pipe_swallowed.h"

#include <pthread.h>

#include <ctime>

namespace {

sigset_t brokenPipe() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGPIPE);
  return signals;
}

thread_local int scopesOpen = 0;

bool brokenPipePending() {
  sigset_t pending;
  sigemptyset(&pending);
  sigpending(&pending);
  return sigismember(&pending, SIGPIPE) == 1;
}

}  // namespace

BrokenPipeSwallowed::BrokenPipeSwallowed() : outermost_(scopesOpen++ == 0) {
  if (!outermost_) {
    return;
  }
  const sigset_t blocked = brokenPipe();
  pthread_sigmask(SIG_BLOCK, &blocked, &previous_);
  pendingBefore_ = brokenPipePending();
}

BrokenPipeSwallowed::~BrokenPipeSwallowed() {
  --scopesOpen;
  if (!outermost_) {
    return;
  }
  if (!pendingBefore_ && brokenPipePending()) {
    const sigset_t taken = brokenPipe();
    const timespec noWait{};
    // The zero timeout makes this return at once. It must come before the mask is restored, which
    // could otherwise deliver the pending signal.
    sigtimedwait(&taken, nullptr, &noWait);
  }
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}
