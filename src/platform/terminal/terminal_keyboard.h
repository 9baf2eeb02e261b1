// The keyboard read from a file descriptor: a terminal in raw mode, or piped
// input whose bytes are the keys (see KeyDecoder for both).
//
// readKey blocks in ppoll() until input or one of the caught signals arrives;
// it waits with a timeout only to decide whether an Esc stands alone. The
// caught signals are blocked outside that wait, so one that arrives just
// before it still ends it. A pending stop (break key, terminate request) makes
// readKey return KeyKind::interrupted at once, and so does cancelRead, which
// wakes the wait through an event descriptor.
//
// Keys typed ahead are taken from the terminal only while fewer than
// typeAheadLimit decoded keys wait in the program; the rest stays in the
// terminal's own input queue until it is wanted, so a huge paste costs no
// memory here.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal_charset.h"

class TerminalSession;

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

  static constexpr std::size_t typeAheadLimit = 1024;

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
  // the wait short.
  std::vector<std::string> collectReplies(std::chrono::steady_clock::time_point deadline,
                                          const std::function<bool(std::string_view)>& isLast);

 private:
  enum class Wait { input, timedOut, interrupted, cancelled, endOfInput };

  Wait waitForInput(bool shortly);
  // False at the end of the input.
  bool readAvailableBytes();
  // Keys typed before raw mode began (or while the process was stopped) had
  // their Enter turned into LF by the terminal.
  void takeLineFeedsTypedBeforeRawMode();

  int fd_;
  int cancel_ = -1;  // eventfd written by cancelRead
  KeySource source_;
  TerminalSession* session_;
  KeyDecoder decoder_;
  bool ended_ = false;  // end of input seen; no more keys will come
};
