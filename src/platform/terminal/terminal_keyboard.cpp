#include "platform/terminal/terminal_keyboard.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <system_error>
#include <utility>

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
  takeLineFeedsTypedBeforeRawMode();
}

TerminalKeyboard::~TerminalKeyboard() { close(cancel_); }

Key TerminalKeyboard::readKey() {
  for (;;) {
    if (decoder_.takeBreak()) {
      requestBreak();
    }
    if (pendingStop() != StopRequest::none) {
      return {KeyKind::interrupted, 0};
    }
    if (const auto key = decoder_.nextKey()) {
      quietTold_ = false;
      return *key;
    }
    if (ended_) {
      decoder_.expire();
      if (const auto key = decoder_.nextKey()) {
        return *key;
      }
      return {KeyKind::endOfInput, 0};
    }
    switch (waitForInput(waitDeadline())) {
      case Wait::input:
        ended_ = !readAvailableBytes();
        takeReplies(nullptr);
        break;
      case Wait::timedOut:
        timeIsUp();
        break;
      case Wait::interrupted:
        signalsArrived();
        break;
      case Wait::cancelled: {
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

std::optional<TerminalKeyboard::Clock::time_point> TerminalKeyboard::waitDeadline() const {
  std::optional<Clock::time_point> deadline = settleAt_;
  const auto noLaterThan = [&deadline](Clock::time_point at) {
    if (!deadline || at < *deadline) {
      deadline = at;
    }
  };
  if (decoder_.awaitingSequence()) {
    noLaterThan(Clock::now() + std::chrono::milliseconds(escape_sequences::escapeTimeoutMilliseconds));
  } else if (waitEvents_ && !quietTold_) {
    noLaterThan(Clock::now() + quietTime);
  }
  return deadline;
}

void TerminalKeyboard::timeIsUp() {
  if (settleAt_ && Clock::now() >= *settleAt_) {
    settleAt_.reset();
    tell(WaitEvent::resized);
  } else if (decoder_.awaitingSequence()) {
    decoder_.expire();
  } else if (!quietTold_) {
    quietTold_ = true;
    tell(WaitEvent::inputQuiet);
  }
}

void TerminalKeyboard::signalsArrived() {
  if (session_ != nullptr && session_->handleJobControl()) {
    takeLineFeedsTypedBeforeRawMode();
    tell(WaitEvent::continued);
  }
  if (takeResized()) {
    settleAt_ = Clock::now() + resizeSettleTime;
  }
}

void TerminalKeyboard::tell(WaitEvent event) {
  if (waitEvents_) {
    waitEvents_(event);
  }
}

void TerminalKeyboard::onWaitEvent(std::function<void(WaitEvent)> handler) {
  waitEvents_ = std::move(handler);
  quietTold_ = false;
}

TerminalKeyboard::Wait TerminalKeyboard::waitForInput(std::optional<Clock::time_point> until) {
  const sigset_t caught = caughtSignals();
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &caught, &previous);
  // A signal that came before the mask went up has set its flag, which is
  // looked at here; one that comes later stays pending and ends ppoll at once.
  Wait result = Wait::interrupted;
  if (pendingStop() == StopRequest::none && !(session_ != nullptr && jobControlPending())) {
    timespec timeout{};
    if (until) {
      const auto left = std::max(Clock::duration::zero(), *until - Clock::now());
      const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
      timeout = {.tv_sec = static_cast<time_t>(nanoseconds / 1'000'000'000),
                 .tv_nsec = static_cast<long>(nanoseconds % 1'000'000'000)};
    }
    std::array<pollfd, 2> ready{{{.fd = fd_, .events = POLLIN, .revents = 0},
                                 {.fd = cancel_, .events = POLLIN, .revents = 0}}};
    const int count = ppoll(ready.data(), ready.size(), until ? &timeout : nullptr, &previous);
    if (count > 0 && (ready[1].revents & POLLIN) != 0) {
      result = Wait::cancelled;
    } else if (count > 0) {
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
  if (source_ != KeySource::terminal || ended_ || decoder_.keysWaiting() >= typeAheadLimit) {
    return;
  }
  pollfd ready{.fd = fd_, .events = POLLIN, .revents = 0};
  if (poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN) != 0) {
    ended_ = !readAvailableBytes();
  }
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
  [[maybe_unused]] const ssize_t got = read(cancel_, &count, sizeof count);
}

void TerminalKeyboard::takeLineFeedsTypedBeforeRawMode() {
  if (session_ != nullptr) {
    decoder_.takeLineFeedsAsEnter(session_->takeBytesTypedBeforeRawMode());
  }
}

void TerminalKeyboard::cancelRead() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(cancel_, &one, sizeof one);
}

std::vector<std::string> TerminalKeyboard::collectReplies(Clock::time_point deadline, Clock::time_point lateUntil,
                                                          std::function<bool(std::string_view)> isLast) {
  decoder_.awaitReplies(true);
  due_ = DueAnswer{std::move(isLast), lateUntil};
  std::vector<std::string> replies;
  readUntil(deadline, [&] {
    takeReplies(&replies);
    return !due_;
  });
  return replies;
}

void TerminalKeyboard::dropLateAnswers() {
  if (due_ && pendingStop() != StopRequest::terminate) {
    readUntil(due_->until, [this] {
      takeReplies(nullptr);
      return !due_;
    });
  }
  due_.reset();
  decoder_.awaitReplies(false);
}

void TerminalKeyboard::takeReplies(std::vector<std::string>* into) {
  while (auto reply = decoder_.nextReply()) {
    const bool last = due_ && due_->isLast(*reply);
    if (into != nullptr) {
      into->push_back(std::move(*reply));
    }
    if (last) {
      due_.reset();
    }
  }
  if (due_ && Clock::now() >= due_->until) {
    due_.reset();
  }
  if (!due_) {
    decoder_.awaitReplies(false);
  }
}

void TerminalKeyboard::readUntil(Clock::time_point deadline, const std::function<bool()>& done) {
  while (!done()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (ended_ || left.count() <= 0 || pendingStop() != StopRequest::none) {
      return;
    }
    pollfd ready{.fd = fd_, .events = POLLIN, .revents = 0};
    const int count = poll(&ready, 1, static_cast<int>(left.count()));
    if (count > 0) {
      ended_ = !readAvailableBytes();
    } else if (count < 0 && errno != EINTR) {
      return;
    }
  }
}
