// The keyboard read from a file descriptor: a terminal in raw mode, or piped
// input whose bytes are the keys (see KeyDecoder for both).
//
// readKey blocks in ppoll() until input or one of the caught signals arrives;
// it waits with a timeout only to decide whether an Esc stands alone. The
// caught signals are blocked outside that wait, so one that arrives just
// before it still ends it. A pending stop (break key, terminate request) makes
// readKey return KeyKind::interrupted at once.
#pragma once

#include "platform/keyboard.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal_charset.h"

class TerminalSession;

class TerminalKeyboard final : public Keyboard {
 public:
  // session: the raw-mode session of the terminal on inputFd, which handles
  // SIGTSTP and SIGCONT; null for piped input. charset: the set the
  // terminal's keys come in.
  TerminalKeyboard(int inputFd, KeySource source, TerminalSession* session,
                   const TerminalCharset& charset = TerminalCharset::utf8())
      : fd_(inputFd), source_(source), session_(session), decoder_(source, charset) {}

  Key readKey() override;
  // On a terminal this also takes in what has been typed meanwhile, so that a
  // Ctrl-C typed while the run writes or computes stops it at once, as the
  // PC's break key did, not only at the next key read.
  StopRequest pendingStop() override;
  int terminationExitCode() override;
  // Drops the keys typed ahead (the terminal's input queue too) and clears the
  // break flag.
  void discardPending() override;

 private:
  enum class Wait { input, timedOut, interrupted, endOfInput };

  Wait waitForInput(bool shortly);
  // False at the end of the input.
  bool readAvailableBytes();
  // Reads what the terminal holds, without waiting.
  void collectTypedKeys();

  int fd_;
  KeySource source_;
  TerminalSession* session_;
  KeyDecoder decoder_;
  bool ended_ = false;  // end of input seen; no more keys will come
};
