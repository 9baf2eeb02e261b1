#include "platform/window/background_key_reader.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "platform/window/asynchronous_signals.h"

struct BackgroundKeyReader::Shared {
  Keyboard& keyboard;
  Wake wake;
  // Written to tell the idle thread to look at its state; its ppoll ends on
  // it as well as on a signal.
  int nudge = -1;

  std::mutex mutex;
  std::condition_variable keyReady;
  bool requested = false;
  bool reading = false;  // inside the keyboard's readKey
  bool busy = false;     // inside readKey or the wake-up call
  std::optional<Key> ready;
  bool quit = false;

  Shared(Keyboard& k, Wake w) : keyboard(k), wake(std::move(w)) {}
  ~Shared() {
    if (nudge >= 0) {
      close(nudge);
    }
  }

  void nudgeThread() const {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(nudge, &one, sizeof one);
  }
  void drainNudges() const {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = read(nudge, &count, sizeof count);
  }
};

BackgroundKeyReader::BackgroundKeyReader(Keyboard& keyboard, Wake wake)
    : shared_(std::make_shared<Shared>(keyboard, std::move(wake))) {
  shared_->nudge = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (shared_->nudge < 0) {
    throw std::runtime_error("cannot create the key reader's event descriptor");
  }
  thread_ = std::thread(run, shared_);
}

BackgroundKeyReader::~BackgroundKeyReader() {
  bool stillBusy = false;
  {
    const std::lock_guard lock(shared_->mutex);
    shared_->quit = true;
    stillBusy = shared_->busy;
  }
  shared_->nudgeThread();
  if (stillBusy) {
    thread_.detach();
  } else {
    thread_.join();
  }
}

void BackgroundKeyReader::request() {
  {
    const std::lock_guard lock(shared_->mutex);
    if (shared_->reading || shared_->requested || shared_->ready) {
      return;
    }
    shared_->requested = true;
  }
  shared_->nudgeThread();
}

std::optional<Key> BackgroundKeyReader::take() {
  const std::lock_guard lock(shared_->mutex);
  return std::exchange(shared_->ready, std::nullopt);
}

Key BackgroundKeyReader::waitAndTake() {
  request();
  std::unique_lock lock(shared_->mutex);
  shared_->keyReady.wait(lock, [this] { return shared_->ready.has_value(); });
  return *std::exchange(shared_->ready, std::nullopt);
}

bool BackgroundKeyReader::reading() const {
  const std::lock_guard lock(shared_->mutex);
  return shared_->reading || shared_->requested;
}

// The thread keeps the asynchronous signals blocked except inside its waits:
// the idle ppoll and the keyboard's own read, so that a signal always ends a
// wait instead of slipping in between a look at the flags and the wait. The
// wake-up call is made without the lock held, so that an owner never waits
// on the thread while the thread waits on the owner's event queue.
void BackgroundKeyReader::run(std::shared_ptr<Shared> shared) {
  const AsynchronousSignalsBlocked blocked;
  const sigset_t& waitMask = blocked.previousMask();
  const sigset_t asynchronous = asynchronousSignals();
  StopRequest reportedStop = StopRequest::none;
  std::unique_lock lock(shared->mutex);
  const auto wakeOwner = [&] {
    if (shared->quit) {
      return;
    }
    shared->busy = true;
    lock.unlock();
    shared->wake();
    lock.lock();
    shared->busy = false;
  };
  while (!shared->quit) {
    if (shared->requested) {
      shared->requested = false;
      shared->reading = shared->busy = true;
      lock.unlock();
      pthread_sigmask(SIG_SETMASK, &waitMask, nullptr);
      const Key key = shared->keyboard.readKey();
      pthread_sigmask(SIG_BLOCK, &asynchronous, nullptr);
      lock.lock();
      shared->reading = shared->busy = false;
      shared->ready = key;
      shared->keyReady.notify_all();
      wakeOwner();
      continue;
    }
    const StopRequest stop = shared->keyboard.pendingStop();
    if (stop != reportedStop) {
      reportedStop = stop;
      if (stop != StopRequest::none) {
        wakeOwner();
        continue;
      }
    }
    lock.unlock();
    pollfd nudged{.fd = shared->nudge, .events = POLLIN, .revents = 0};
    if (ppoll(&nudged, 1, nullptr, &waitMask) > 0) {
      shared->drainNudges();
    }
    lock.lock();
  }
}
