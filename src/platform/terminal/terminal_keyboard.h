// The keyboard read from a file descriptor: a terminal in raw mode, or piped
// input whose bytes are the keys (see KeyDecoder for both).
//
// readKey blocks in ppoll() until input or one of the caught signals arrives;
// it waits with a timeout only to decide whether an Esc stands alone, and for
// the wait events below. The
// caught signals are blocked outside that wait, so one that arrives just
// before it still ends it. A pending stop (break key, terminate request) makes
// readKey return KeyKind::interrupted at once, and so does cancelRead, which
// wakes the wait through an event descriptor.
//
// Keys typed ahead are taken from the terminal only while fewer than
// typeAheadLimit decoded keys wait in the program; the rest stays in the
// terminal's own input queue until it is wanted, so a huge paste costs no
// memory here.
//
// A screen that shows something in the terminal beside the keys (a picture)
// is told, from inside readKey, of what it must follow (WaitEvent): when the
// input has been quiet for quietTime since the last key (a burst of keys,
// a paste, is over: the time to show what they changed), when the process
// was continued after a stop, and when the terminal's size has changed and
// then stayed for resizeSettleTime.
//
// The terminal's answers to questions are read by collectReplies; those that
// are still due when it gives up are dropped as they come, and at the end of
// the run (dropLateAnswers) they are waited for a while, so that none reaches
// whoever reads the terminal next.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal_charset.h"

class TerminalSession;

enum class WaitEvent : std::uint8_t { inputQuiet, continued, resized };

class TerminalKeyboard final : public Keyboard {
 public:
  // session: the raw-mode session of the terminal on inputFd, which handles
  // SIGTSTP and SIGCONT; null for piped input. charset: the set the
  // terminal's keys come in. Throws std::system_error if the event
  // descriptor cannot be made.
  TerminalKeyboard(int inputFd, KeySource source, TerminalSession* session,
                   const TerminalCharset& charset = TerminalCharset::utf8());
  TerminalKeyboard(const TerminalKeyboard&) = delete;
  TerminalKeyboard& operator=(const TerminalKeyboard&) = delete;
  ~TerminalKeyboard() override;

  using Clock = std::chrono::steady_clock;

  static constexpr std::size_t typeAheadLimit = 1024;
  static constexpr std::chrono::milliseconds quietTime{30};
  static constexpr std::chrono::milliseconds resizeSettleTime{100};

  Key readKey() override;
  // On a terminal: what has been typed meanwhile, up to typeAheadLimit keys.
  void takeInTypedKeys() override;
  // A decoded key is waiting (of the bytes one read took in).
  bool keyWaiting() override { return decoder_.keysWaiting() > 0; }
  StopRequest pendingStop() override;
  int terminationExitCode() override;
  // Drops the keys typed ahead (the terminal's input queue too) and clears the
  // break flag.
  void discardPending() override;
  void cancelRead() override;

  // The terminal's answers to questions just asked of it, read until one of
  // them is `isLast` or the deadline passes, whichever comes first. Keys
  // typed meanwhile stay queued for readKey, in order; a stop request cuts
  // the wait short. Without the last answer, the answers still due are
  // dropped as they come until `lateUntil`.
  std::vector<std::string> collectReplies(Clock::time_point deadline, Clock::time_point lateUntil,
                                          std::function<bool(std::string_view)> isLast);
  // Waits until the answers still due have come, or `lateUntil`, and drops
  // them; for the end of the run, while the terminal is still raw. Keys
  // typed meanwhile are lost with them.
  void dropLateAnswers();

  // The handler of the wait events, called on the thread that reads keys;
  // none while empty.
  void onWaitEvent(std::function<void(WaitEvent)> handler);

 private:
  enum class Wait { input, timedOut, interrupted, cancelled, endOfInput };

  struct DueAnswer {
    std::function<bool(std::string_view)> isLast;
    Clock::time_point until;
  };

  // Waits until input, a signal, a cancel or `until` (none: no time limit).
  Wait waitForInput(std::optional<Clock::time_point> until);
  // The earliest of the times readKey's wait must end at, if any.
  std::optional<Clock::time_point> waitDeadline() const;
  void timeIsUp();
  void signalsArrived();
  void tell(WaitEvent event);
  // False at the end of the input.
  bool readAvailableBytes();
  // Reads until `done` or the deadline (or the end of input, or a stop).
  void readUntil(Clock::time_point deadline, const std::function<bool()>& done);
  // Takes the replies the decoder holds: into `into` if given, else dropped;
  // the last due answer, or its time running out, ends the wait for them.
  void takeReplies(std::vector<std::string>* into);
  // Keys typed before raw mode began (or while the process was stopped) had
  // their Enter turned into LF by the terminal.
  void takeLineFeedsTypedBeforeRawMode();

  int fd_;
  int cancel_ = -1;  // eventfd written by cancelRead
  KeySource source_;
  TerminalSession* session_;
  KeyDecoder decoder_;
  bool ended_ = false;  // end of input seen; no more keys will come
  std::optional<DueAnswer> due_;                 // answers asked for and not all come
  std::function<void(WaitEvent)> waitEvents_;
  bool quietTold_ = false;                       // inputQuiet told since the last key was returned
  std::optional<Clock::time_point> settleAt_;    // a resize is told then, if no other came
};
