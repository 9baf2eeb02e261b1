/*
 * Turns the bytes of one descriptor into keys through a decoder that also picks breaks and
 * terminal replies out of the same stream. A blocking readKey waits in ppoll on the input and an
 * event descriptor, while the type-ahead and reply paths poll the input alone. All three take
 * bytes in through readAvailableBytes and share ended_, so an end of input seen by one is known to
 * the others.
 */
#include "platform/terminal/terminal_keyboard.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <system_error>

#include "platform/terminal/escape_sequences.h"
#include "platform/process/stop_signals.h"
#include "platform/terminal/terminal_session.h"

TerminalKeyboard::TerminalKeyboard(int inputFd, KeySource source, TerminalSession* session,
                                   const TerminalCharset& charset)
    : fd_(inputFd), source_(source), session_(session), decoder_(source, charset) {
  cancel_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (cancel_ < 0) {
    throw std::system_error(errno, std::generic_category(), "eventfd");
  }
  // Must run before any byte is fed, because the count covers the first bytes still in the input
  // queue.
  takeLineFeedsTypedBeforeRawMode();
}

TerminalKeyboard::~TerminalKeyboard() { close(cancel_); }

Key TerminalKeyboard::readKey() {
  for (;;) {
    // A break goes first: it becomes a stop request, so readKey returns interrupted even when keys
    // typed earlier are still queued.
    if (decoder_.takeBreak()) {
      requestBreak();
    }
    if (pendingStop() != StopRequest::none) {
      return {KeyKind::interrupted, 0};
    }
    if (const auto key = decoder_.nextKey()) {
      return *key;
    }
    if (ended_) {
      // No byte can complete a half-received sequence now, so it is expired and what it yields is
      // handed out before the end is reported.
      decoder_.expire();
      if (const auto key = decoder_.nextKey()) {
        return *key;
      }
      return {KeyKind::endOfInput, 0};
    }
    switch (waitForInput(decoder_.awaitingSequence())) {
      case Wait::input:
        ended_ = !readAvailableBytes();
        break;
      case Wait::timedOut:
        decoder_.expire();
        break;
      case Wait::interrupted:
        if (session_ != nullptr) {
          session_->handleJobControl();
          takeLineFeedsTypedBeforeRawMode();
        }
        break;
      case Wait::cancelled: {
        // Reading sets the counter back to zero, so several cancels made before this point
        // interrupt one read only.
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t got = read(cancel_, &count, sizeof count);
        return {KeyKind::interrupted, 0};
      }
      case Wait::endOfInput:
        ended_ = true;
        break;
    }
  }
}

TerminalKeyboard::Wait TerminalKeyboard::waitForInput(bool shortly) {
  const sigset_t caught = caughtSignals();
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &caught, &previous);
  // A signal that came before the mask went up has set its flag, which is
  // looked at here; one that comes later stays pending and ends ppoll at once.
  Wait result = Wait::interrupted;
  if (pendingStop() == StopRequest::none && !(session_ != nullptr && jobControlPending())) {
    const timespec timeout{.tv_sec = 0, .tv_nsec = escape_sequences::escapeTimeoutMilliseconds * 1'000'000L};
    std::array<pollfd, 2> ready{{{.fd = fd_, .events = POLLIN, .revents = 0},
                                 {.fd = cancel_, .events = POLLIN, .revents = 0}}};
    const int count = ppoll(ready.data(), ready.size(), shortly ? &timeout : nullptr, &previous);
    // A cancel wins over input that is ready at the same time; those bytes stay unread for the
    // next call.
    if (count > 0 && (ready[1].revents & POLLIN) != 0) {
      result = Wait::cancelled;
    } else if (count > 0) {
      // A hang-up may leave bytes to read, so it counts as input until read returns nothing; an
      // error flag alone ends the input.
      result = (ready[0].revents & (POLLIN | POLLHUP)) != 0 ? Wait::input : Wait::endOfInput;
    } else if (count == 0) {
      result = Wait::timedOut;
    } else if (errno != EINTR) {
      result = Wait::endOfInput;
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return result;
}

bool TerminalKeyboard::readAvailableBytes() {
  std::array<std::uint8_t, 256> bytes{};
  ssize_t count = -1;
  do {
    count = read(fd_, bytes.data(), bytes.size());
  } while (count < 0 && errno == EINTR);
  if (count < 0 && errno == EAGAIN) {
    return true;  // a non-blocking descriptor that had nothing after all
  }
  if (count <= 0) {
    return false;  // end of file, or a terminal that hung up
  }
  for (ssize_t i = 0; i < count; ++i) {
    decoder_.feed(bytes[static_cast<std::size_t>(i)]);
  }
  return true;
}

StopRequest TerminalKeyboard::pendingStop() { return pendingStopFromSignals(); }

void TerminalKeyboard::takeInTypedKeys() {
  // The limit is checked before the read, not during it: with 1023 keys waiting, a block of up to
  // 256 bytes is still taken in.
  if (source_ != KeySource::terminal || ended_ || decoder_.keysWaiting() >= typeAheadLimit) {
    return;
  }
  pollfd ready{.fd = fd_, .events = POLLIN, .revents = 0};
  if (poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN) != 0) {
    ended_ = !readAvailableBytes();
  }
  // Lets a program that is busy outside readKey notice the break through pendingStop.
  if (decoder_.takeBreak()) {
    requestBreak();
  }
}

int TerminalKeyboard::terminationExitCode() { return terminationExitCodeFromSignals(); }

void TerminalKeyboard::discardPending() {
  if (source_ == KeySource::terminal) {
    tcflush(fd_, TCIFLUSH);
  }
  decoder_.reset();
  clearBreak();
  // A cancel meant for a read that ended by itself must not end the next one.
  std::uint64_t count = 0;
  // The descriptor is non-blocking, so with no cancel outstanding this fails at once instead of
  // waiting.
  [[maybe_unused]] const ssize_t got = read(cancel_, &count, sizeof count);
}

void TerminalKeyboard::takeLineFeedsTypedBeforeRawMode() {
  if (session_ != nullptr) {
    decoder_.takeLineFeedsAsEnter(session_->takeBytesTypedBeforeRawMode());
  }
}

void TerminalKeyboard::cancelRead() {
  // The counter stays readable until it is read, so a cancel made just before the wait begins
  // still ends it.
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(cancel_, &one, sizeof one);
}

std::vector<std::string> TerminalKeyboard::collectReplies(std::chrono::steady_clock::time_point deadline,
                                                          const std::function<bool(std::string_view)>& isLast) {
  std::vector<std::string> replies;
  for (;;) {
    while (auto reply = decoder_.nextReply()) {
      replies.push_back(std::move(*reply));
      if (isLast(replies.back())) {
        return replies;
      }
    }
    // Rounded up, so 0.4 ms left polls for 1 ms instead of giving up early; at or past the
    // deadline the result is 0 or less.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (ended_ || left.count() <= 0 || pendingStop() != StopRequest::none) {
      return replies;
    }
    pollfd ready{.fd = fd_, .events = POLLIN, .revents = 0};
    const int count = poll(&ready, 1, static_cast<int>(left.count()));
    if (count > 0) {
      ended_ = !readAvailableBytes();
    } else if (count < 0 && errno != EINTR) {
      return replies;
    }
  }
}
