#include "platform/window/background_key_reader.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>

#include "platform/process/asynchronous_signals.h"

BackgroundKeyReader::BackgroundKeyReader(Keyboard& keyboard, Wake wake) : keyboard_(keyboard), wake_(std::move(wake)) {
  nudge_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (nudge_ < 0) {
    throw std::system_error(errno, std::generic_category(), "eventfd");
  }
  try {
    thread_ = std::thread([this] { run(); });
  } catch (...) {
    close(nudge_);
    throw;
  }
}

BackgroundKeyReader::~BackgroundKeyReader() {
  {
    const std::lock_guard lock(mutex_);
    quit_ = true;
    if (reading_) {
      keyboard_.cancelRead();
    }
  }
  nudge();
  thread_.join();
  close(nudge_);
}

void BackgroundKeyReader::request() {
  {
    const std::lock_guard lock(mutex_);
    if (reading_ || requested_ || ready_) {
      return;
    }
    requested_ = true;
  }
  nudge();
}

std::optional<Key> BackgroundKeyReader::take() {
  const std::lock_guard lock(mutex_);
  return std::exchange(ready_, std::nullopt);
}

Key BackgroundKeyReader::waitAndTake() {
  request();
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return ready_.has_value(); });
  return *std::exchange(ready_, std::nullopt);
}

void BackgroundKeyReader::discard() {
  std::unique_lock lock(mutex_);
  discardRequested_ = true;
  if (reading_) {
    keyboard_.cancelRead();
  }
  nudge();
  changed_.wait(lock, [this] { return !discardRequested_; });
}

void BackgroundKeyReader::nudge() const {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(nudge_, &one, sizeof one);
}

// The thread keeps the asynchronous signals blocked except inside its waits
// (the idle ppoll and the keyboard's own read), so that a signal always ends
// a wait instead of slipping in between a look at the flags and the wait.
void BackgroundKeyReader::run() {
  const AsynchronousSignalsBlocked blocked;
  waitMask_ = blocked.previousMask();
  std::unique_lock lock(mutex_);
  while (!quit_) {
    if (discardRequested_) {
      discardOnThread(lock);
    } else if (requested_) {
      readOneKey(lock);
    } else {
      waitIdle(lock);
    }
  }
}

void BackgroundKeyReader::readOneKey(std::unique_lock<std::mutex>& lock) {
  requested_ = false;
  reading_ = true;
  lock.unlock();
  sigset_t blockedMask;
  pthread_sigmask(SIG_SETMASK, &waitMask_, &blockedMask);
  const Key key = keyboard_.readKey();
  pthread_sigmask(SIG_SETMASK, &blockedMask, nullptr);
  lock.lock();
  reading_ = false;
  if (quit_ || discardRequested_) {
    return;  // the read was called off; its key goes with the rest
  }
  ready_ = key;
  changed_.notify_all();
  wakeOwner(lock);
}

void BackgroundKeyReader::discardOnThread(std::unique_lock<std::mutex>& lock) {
  ready_.reset();
  requested_ = false;
  lock.unlock();
  keyboard_.discardPending();
  lock.lock();
  // The stop requests dropped with the keys are no longer reported: the
  // next one wakes the owner again.
  reportedStop_ = StopRequest::none;
  discardRequested_ = false;
  changed_.notify_all();
}

// Between reads: keys typed meanwhile are taken in (a Ctrl-C among them sets
// the break flag), and a stop request that has newly appeared wakes the owner.
void BackgroundKeyReader::waitIdle(std::unique_lock<std::mutex>& lock) {
  lock.unlock();
  keyboard_.takeInTypedKeys();
  const StopRequest stop = keyboard_.pendingStop();
  lock.lock();
  if (stop != reportedStop_) {
    reportedStop_ = stop;
    if (stop != StopRequest::none) {
      wakeOwner(lock);
      return;
    }
  }
  if (quit_ || requested_ || discardRequested_) {
    return;
  }
  lock.unlock();
  pollfd nudged{.fd = nudge_, .events = POLLIN, .revents = 0};
  if (ppoll(&nudged, 1, nullptr, &waitMask_) > 0) {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = read(nudge_, &count, sizeof count);
  }
  lock.lock();
}

// Without the lock held, so that an owner never waits on the thread while
// the thread waits on the owner's event queue.
void BackgroundKeyReader::wakeOwner(std::unique_lock<std::mutex>& lock) {
  if (quit_) {
    return;
  }
  lock.unlock();
  wake_();
  lock.lock();
}
