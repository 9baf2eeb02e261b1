/*
 * Tests the keyboard on real file descriptors: a pipe for piped input, a pseudo terminal for typed
 * keys. Bytes put in at the other end come back from readKey() as keys, while signals and Ctrl-C
 * show in pendingStop() and make the read give "interrupted". Where a read has to block first, a
 * Later acts from a second thread. The tests that send signals set up SignalHandlers beforehand,
 * since the default action of those signals would end the test program.
 */
#include "platform/terminal/terminal_keyboard.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <csignal>
#include <string>
#include <thread>

#include "platform/process/stop_signals.h"
#include "platform/terminal/terminal_session.h"
#include "support/terminal/pseudo_terminal.h"

namespace {

using namespace std::chrono_literals;

// Owns both ends of a pipe. Closing the write end early is how a test gives the reader its end of
// input.
class Pipe {
 public:
  Pipe() { EXPECT_EQ(pipe(fds_), 0); }
  ~Pipe() {
    closeWriteEnd();
    close(fds_[0]);
  }
  int readEnd() const { return fds_[0]; }
  void put(const std::string& bytes) const {
    EXPECT_EQ(write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void closeWriteEnd() {
    if (fds_[1] >= 0) {
      close(fds_[1]);
      // Marks the end as closed, so the destructor does not close a number that may by then belong
      // to another descriptor.
      fds_[1] = -1;
    }
  }

 private:
  int fds_[2] = {-1, -1};
};

// Does something to the test's thread after a delay, unless the scope ends
// first: lets a test show that a blocked read ends, and stops a broken one from
// hanging the whole run.
class Later {
 public:
  template <typename Action>
  Later(std::chrono::milliseconds delay, Action action)
      : thread_([this, delay, action] {
          std::unique_lock lock(mutex_);
          // wait_for() returns the value of cancel_, so false means the delay ran out without a
          // cancel. The predicate also covers a cancel that came before the wait began and
          // wake-ups without cause.
          if (!cancelled_.wait_for(lock, delay, [this] { return cancel_; })) {
            action();
          }
        }) {}
  ~Later() {
    {
      // Set under the mutex, so the change cannot fall between the thread's check of the flag and
      // its going to sleep, where the notification would be lost.
      std::lock_guard lock(mutex_);
      cancel_ = true;
    }
    cancelled_.notify_one();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable cancelled_;
  bool cancel_ = false;
  // Declared last so that the mutex, the condition and the flag exist before the thread that uses
  // them starts.
  std::thread thread_;
};

std::string describe(const Key& key) {
  switch (key.kind) {
    case KeyKind::character: return "character " + std::to_string(key.code);
    case KeyKind::noCharacter: return "no character";
    case KeyKind::endOfInput: return "end of input";
    case KeyKind::interrupted: return "interrupted";
    case KeyKind::displayLost: return "display lost";
  }
  return "?";
}

std::string character(std::uint8_t code) { return describe({KeyKind::character, code}); }

TEST(PipedKeyboard, EachLineEndIsOneEnterAndTheEndOfInputStays) {
  Pipe input;
  // Six keys: CR LF and the bare LF are one Enter each, and D0 90 is 80h in CP866. The end of
  // input is then read twice to show that it is not used up.
  input.put("1\r\n2\n\xd0\x90\r");
  input.closeWriteEnd();
  TerminalKeyboard keyboard(input.readEnd(), KeySource::pipe, nullptr);
  for (const int expected : {int{'1'}, 0x0D, int{'2'}, 0x0D, 0x80, 0x0D}) {
    EXPECT_EQ(describe(keyboard.readKey()), character(static_cast<std::uint8_t>(expected)));
  }
  EXPECT_EQ(describe(keyboard.readKey()), "end of input");
  EXPECT_EQ(describe(keyboard.readKey()), "end of input");
}

TEST(PipedKeyboard, WaitsForKeysThatComeLater) {
  Pipe input;
  TerminalKeyboard keyboard(input.readEnd(), KeySource::pipe, nullptr);
  // The two halves of one letter, U+044F or EFh in CP866, come 30 ms apart, so the read has to go
  // on waiting after the first byte.
  Later typing(30ms, [&input] { input.put("\xd1"); });
  Later rest(60ms, [&input] { input.put("\x8f"); });
  EXPECT_EQ(describe(keyboard.readKey()), character(0xEF));
}

TEST(KeyboardSignals, SigintIsAnInterruptUntilDiscarded) {
  Pipe input;
  SignalHandlers signals(SignalHandlers::Set::stopSignals);
  TerminalKeyboard keyboard(input.readEnd(), KeySource::pipe, nullptr);
  input.put("a");
  // raise() returns only after the handler has run, so the stop can be checked at once. It goes
  // ahead of the waiting a, which is still there after discardPending().
  raise(SIGINT);
  EXPECT_EQ(keyboard.pendingStop(), StopRequest::interruptSignal);
  EXPECT_EQ(describe(keyboard.readKey()), "interrupted");
  keyboard.discardPending();
  EXPECT_EQ(keyboard.pendingStop(), StopRequest::none);
  EXPECT_EQ(describe(keyboard.readKey()), character('a'));
}

TEST(KeyboardSignals, TerminateSignalsEndABlockedReadWithTheirExitCode) {
  for (const int signalNumber : {SIGTERM, SIGHUP, SIGPIPE}) {
    Pipe input;
    SignalHandlers signals(SignalHandlers::Set::stopSignals);
    TerminalKeyboard keyboard(input.readEnd(), KeySource::pipe, nullptr);
    const pthread_t reader = pthread_self();
    {
      // Aimed at the reading thread, because a signal to the whole process could be handled in one
      // of the helper threads and leave the read blocked.
      Later signal(50ms, [reader, signalNumber] { pthread_kill(reader, signalNumber); });
      // If the signal does not end the read, this key does after three seconds, and the test fails
      // instead of hanging.
      Later watchdog(3000ms, [&input] { input.put("w"); });
      EXPECT_EQ(describe(keyboard.readKey()), "interrupted") << signalNumber;
    }
    EXPECT_EQ(keyboard.pendingStop(), StopRequest::terminate);
    // The shell's convention for a program ended by a signal: SIGTERM is 15, so 143.
    EXPECT_EQ(keyboard.terminationExitCode(), 128 + signalNumber);
    // Terminate outranks the break key and is not cleared by discarding keys.
    raise(SIGINT);
    keyboard.discardPending();
    EXPECT_EQ(keyboard.pendingStop(), StopRequest::terminate);
  }
}

TEST(KeyboardSignals, HandlersComeAndGoWithTheirScope) {
  struct sigaction before {};
  sigaction(SIGTERM, nullptr, &before);
  {
    SignalHandlers signals(SignalHandlers::Set::stopSignals);
    struct sigaction during {};
    sigaction(SIGTERM, nullptr, &during);
    EXPECT_NE(during.sa_handler, before.sa_handler);
    // With SA_RESTART the system would resume an interrupted read() by itself, and a blocked key
    // read would not notice the signal.
    EXPECT_EQ(during.sa_flags & SA_RESTART, 0);
  }
  struct sigaction after {};
  sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

// The order of the members matters: the session and the keyboard use the terminal's slave side,
// and the keyboard points to the session. They are destroyed in reverse, so the terminal goes
// last.
class TerminalKeyboardTest : public testing::Test {
 protected:
  PseudoTerminal pty;
  SignalHandlers signals{SignalHandlers::Set::stopSignals};
  TerminalSession session{pty.slave()};
  TerminalKeyboard keyboard{pty.slave(), KeySource::terminal, &session};
};

TEST_F(TerminalKeyboardTest, LoneEscArrivesAfterTheTimeoutAndSequencesAtOnce) {
  pty.type("\x1b[A\x1bOQ\xd0\xb6");
  EXPECT_EQ(describe(keyboard.readKey()), "no character");
  EXPECT_EQ(describe(keyboard.readKey()), "no character");
  EXPECT_EQ(describe(keyboard.readKey()), character(0xA6));

  pty.type("\x1b");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(describe(keyboard.readKey()), character(0x1B));
  // Only a lower bound is checked, as a busy machine can stretch the wait.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 40ms);
}

TEST_F(TerminalKeyboardTest, EscFollowedSoonIsASequence) {
  pty.type("\x1b");
  Later rest(10ms, [this] { pty.type("[B"); });
  EXPECT_EQ(describe(keyboard.readKey()), "no character");
}

TEST_F(TerminalKeyboardTest, CtrlCIsTheBreakKey) {
  pty.type("\x03");
  EXPECT_EQ(describe(keyboard.readKey()), "interrupted");
  EXPECT_EQ(keyboard.pendingStop(), StopRequest::breakKey);
  keyboard.discardPending();
  EXPECT_EQ(keyboard.pendingStop(), StopRequest::none);
}

TEST_F(TerminalKeyboardTest, CtrlCTypedBetweenKeyReadsIsSeenWithoutAKeyRead) {
  pty.type("1\x03");
  pollfd typed{.fd = pty.slave(), .events = POLLIN, .revents = 0};
  // Waits until the bytes have reached the slave side; otherwise takeInTypedKeys() could look too
  // early and find nothing.
  ASSERT_EQ(poll(&typed, 1, 1000), 1);
  EXPECT_EQ(keyboard.pendingStop(), StopRequest::none);  // the flags alone know nothing yet
  keyboard.takeInTypedKeys();
  EXPECT_EQ(keyboard.pendingStop(), StopRequest::breakKey);
  keyboard.discardPending();
  EXPECT_EQ(keyboard.pendingStop(), StopRequest::none);
  // The 1 typed before Ctrl-C was discarded with the break, so the next key is the 2.
  pty.type("2");
  EXPECT_EQ(describe(keyboard.readKey()), character('2'));
}

// Typed keys wait in two places, and both must be emptied. The unfinished Esc has to go too: left
// behind, it would join the x into Alt-x, a key without a character.
TEST_F(TerminalKeyboardTest, DiscardPendingDropsTypedAheadKeys) {
  pty.type("abc\x1b");
  EXPECT_EQ(describe(keyboard.readKey()), character('a'));  // "bc" and Esc now wait in the keyboard
  pty.type("def");
  pollfd typed{.fd = pty.slave(), .events = POLLIN, .revents = 0};
  ASSERT_EQ(poll(&typed, 1, 1000), 1);  // "def" waits in the terminal's input queue
  keyboard.discardPending();
  pty.type("x");
  EXPECT_EQ(describe(keyboard.readKey()), character('x'));
}

// A paste far larger than the program needs: the keyboard takes in only a
// bounded number of keys ahead of the reads, the rest waits in the terminal
// (whose own queue then fills up and holds up the typist), and every key
// still arrives, in order.
TEST_F(TerminalKeyboardTest, KeepsOnlyAFewKilobytesTypedAheadAndLosesNone) {
  // The same thread types and reads, so a write to a full queue must fail instead of blocking for
  // ever.
  ASSERT_EQ(fcntl(pty.master(), F_SETFL, fcntl(pty.master(), F_GETFL) | O_NONBLOCK), 0);
  std::string alphabet;
  for (int i = 0; i < 4096; ++i) {
    alphabet += static_cast<char>('a' + i % 26);
  }
  std::size_t typed = 0;
  for (int round = 0; round < 2000; ++round) {
    for (ssize_t n = 1; n > 0; typed += n > 0 ? static_cast<std::size_t>(n) : 0) {
      // Starting at typed % 26 carries the alphabet on after a partial write: after 30 bytes the
      // next is e. Holding back 26 bytes keeps the largest start, 25, within the buffer.
      n = write(pty.master(), alphabet.data() + typed % 26, alphabet.size() - 26);
    }
    keyboard.takeInTypedKeys();
  }
  // What the terminal itself holds, plus the bounded type-ahead; taking in
  // 256 bytes at each look would have let through half a megabyte.
  EXPECT_LT(typed, 160u * 1024) << "the keyboard took in everything typed";
  for (std::size_t i = 0; i < typed; ++i) {
    const Key key = keyboard.readKey();
    ASSERT_EQ(describe(key), character(static_cast<std::uint8_t>('a' + i % 26))) << "key " << i << " of " << typed;
  }
}

// A vanished terminal ends the blocked read as the end of input, not as an interrupt.
TEST_F(TerminalKeyboardTest, HangUpIsTheEndOfInput) {
  pty.closeMaster();
  EXPECT_EQ(describe(keyboard.readKey()), "end of input");
}

}  // namespace
