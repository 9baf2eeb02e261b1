// The thread that reads a keyboard beside a window's wait, with a keyboard
// the test types on and no window: one key per request, read on the reader's
// thread only; a discard that calls off the read under way; a stop signal
// that wakes the owner, once per new stop, again after a discard; and an end
// that leaves no thread inside the keyboard.
#include "platform/window/background_key_reader.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

#include "support/gated_keyboard.h"

namespace {

using namespace std::chrono_literals;

constexpr Key keyA{KeyKind::character, 'a'};
constexpr Key keyB{KeyKind::character, 'b'};

// The gated keyboard, with the calls that belong to the reading thread
// counted where they come from the test's own thread instead.
class WatchedKeyboard final : public Keyboard {
 public:
  Key readKey() override {
    noteCaller();
    return keys.readKey();
  }
  // While held, the reader stops here, between a discard and its next look
  // at the stop flags.
  void takeInTypedKeys() override {
    noteCaller();
    std::unique_lock lock(holdMutex_);
    holdChanged_.wait(lock, [this] { return !held_; });
  }
  void hold(bool held) {
    const std::lock_guard lock(holdMutex_);
    held_ = held;
    holdChanged_.notify_all();
  }
  StopRequest pendingStop() override { return stop; }
  int terminationExitCode() override { return 0; }
  void discardPending() override {
    noteCaller();
    stop = StopRequest::none;
    ++discards;
  }
  void cancelRead() override { keys.cancelRead(); }

  GatedKeyboard keys;
  std::atomic<StopRequest> stop = StopRequest::none;
  std::atomic<int> discards = 0;
  std::atomic<int> callsFromTheOwner = 0;

 private:
  void noteCaller() {
    if (std::this_thread::get_id() == owner_) {
      ++callsFromTheOwner;
    }
  }
  const std::thread::id owner_ = std::this_thread::get_id();
  std::mutex holdMutex_;
  std::condition_variable holdChanged_;
  bool held_ = false;
};

// The reader's wake-ups, counted.
class Wakes {
 public:
  void operator()() {
    const std::lock_guard lock(mutex_);
    ++count_;
    changed_.notify_all();
  }
  bool reach(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 5s, [&] { return count_ >= count; });
  }
  int count() {
    const std::lock_guard lock(mutex_);
    return count_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int count_ = 0;
};

TEST(BackgroundKeyReader, ReadsOneKeyPerRequestOnItsOwnThreadAndWakesTheOwnerForIt) {
  WatchedKeyboard keyboard;
  Wakes wakes;
  BackgroundKeyReader reader(keyboard, [&wakes] { wakes(); });
  EXPECT_FALSE(reader.take().has_value());
  reader.request();
  reader.request();  // one read under way is enough
  keyboard.keys.type(keyA);
  keyboard.keys.type(keyB);
  ASSERT_TRUE(wakes.reach(1));
  EXPECT_EQ(reader.take()->code, 'a');
  EXPECT_FALSE(reader.take().has_value());
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(keyboard.keys.readsStarted(), 1) << "the keyboard was read ahead of the requests";
  EXPECT_EQ(reader.waitAndTake().code, 'b');
  EXPECT_EQ(keyboard.callsFromTheOwner, 0);
}

TEST(BackgroundKeyReader, DiscardCallsOffTheReadUnderWayAndDropsTheKeyReadAhead) {
  WatchedKeyboard keyboard;
  Wakes wakes;
  BackgroundKeyReader reader(keyboard, [&wakes] { wakes(); });
  reader.request();
  keyboard.keys.type(keyA);
  ASSERT_TRUE(wakes.reach(1));
  reader.discard();  // the key read ahead goes
  EXPECT_FALSE(reader.take().has_value());

  reader.request();
  while (keyboard.keys.readsStarted() < 2) {
    std::this_thread::sleep_for(1ms);
  }
  reader.discard();  // the read under way is called off, its key never comes
  EXPECT_FALSE(reader.take().has_value());
  keyboard.keys.type(keyB);
  EXPECT_EQ(reader.waitAndTake().code, 'b');
  EXPECT_EQ(keyboard.discards, 2);
  EXPECT_EQ(keyboard.callsFromTheOwner, 0);
}

void onSignal(int) {}

// A signal ends the idle reader's wait (the owner blocks the signals, as the
// window's wait does); a stop request that has newly appeared wakes the
// owner, one already reported does not, and after a discard the next does,
// even one that comes before the reader has looked at the flags again.
TEST(BackgroundKeyReader, AStopSignalWakesTheOwnerOnceAndAgainAfterADiscard) {
  struct sigaction handler {};
  handler.sa_handler = onSignal;
  sigemptyset(&handler.sa_mask);
  struct sigaction saved {};
  ASSERT_EQ(sigaction(SIGUSR1, &handler, &saved), 0);
  WatchedKeyboard keyboard;
  Wakes wakes;
  {
    BackgroundKeyReader reader(keyboard, [&wakes] { wakes(); });
    sigset_t signal;
    sigemptyset(&signal);
    sigaddset(&signal, SIGUSR1);
    sigset_t ownerMask;
    pthread_sigmask(SIG_BLOCK, &signal, &ownerMask);

    keyboard.stop = StopRequest::breakKey;
    kill(getpid(), SIGUSR1);
    EXPECT_TRUE(wakes.reach(1));
    kill(getpid(), SIGUSR1);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(wakes.count(), 1) << "the same stop was reported twice";

    keyboard.hold(true);
    reader.discard();
    keyboard.stop = StopRequest::breakKey;
    keyboard.hold(false);
    EXPECT_TRUE(wakes.reach(2)) << "the break right after the discard went unreported";
    pthread_sigmask(SIG_SETMASK, &ownerMask, nullptr);
  }
  sigaction(SIGUSR1, &saved, nullptr);
}

TEST(BackgroundKeyReader, EndsAReadUnderWayWhenDestroyed) {
  WatchedKeyboard keyboard;
  {
    BackgroundKeyReader reader(keyboard, [] {});
    reader.request();
    while (keyboard.keys.readsStarted() < 1) {
      std::this_thread::sleep_for(1ms);
    }
  }
  keyboard.keys.type(keyA);
  EXPECT_EQ(keyboard.keys.readKey().code, 'a') << "the reader's thread took a key after its end";
}

}  // namespace
