#include "platform/terminal/terminal_keyboard.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <ctime>

#include "platform/terminal/escape_sequences.h"
#include "platform/terminal/stop_signals.h"
#include "platform/terminal/terminal_session.h"

Key TerminalKeyboard::readKey() {
  for (;;) {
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
      case Wait::keysTaken:
        break;
      case Wait::interrupted:
        if (session_ != nullptr) {
          session_->handleJobControl();
        }
        break;
      case Wait::endOfInput:
        ended_ = true;
        break;
    }
  }
}

TerminalKeyboard::Wait TerminalKeyboard::waitForInput(bool shortly) {
  const sigset_t caught = caughtSignals();
  sigset_t previous;
  sigprocmask(SIG_BLOCK, &caught, &previous);
  // A signal that came before the mask went up has set its flag, which is
  // looked at here; one that comes later stays pending and ends ppoll at once.
  Wait result = Wait::interrupted;
  const bool stopPending = pendingStop() != StopRequest::none;
  // That look at the stop flags has taken in what was typed meanwhile; keys
  // among it are read now, not after the next byte comes.
  if (!stopPending && decoder_.hasKey()) {
    result = Wait::keysTaken;
  } else if (!stopPending && !(session_ != nullptr && jobControlPending())) {
    const timespec timeout{.tv_sec = 0, .tv_nsec = escape_sequences::escapeTimeoutMilliseconds * 1'000'000L};
    pollfd ready{.fd = fd_, .events = POLLIN, .revents = 0};
    const int count = ppoll(&ready, 1, shortly ? &timeout : nullptr, &previous);
    if (count > 0) {
      result = (ready.revents & (POLLIN | POLLHUP)) != 0 ? Wait::input : Wait::endOfInput;
    } else if (count == 0) {
      result = Wait::timedOut;
    } else if (errno != EINTR) {
      result = Wait::endOfInput;
    }
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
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

StopRequest TerminalKeyboard::pendingStop() {
  if (source_ == KeySource::terminal && !ended_ && pendingStopFromSignals() == StopRequest::none) {
    collectTypedKeys();
  }
  return pendingStopFromSignals();
}

void TerminalKeyboard::collectTypedKeys() {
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
