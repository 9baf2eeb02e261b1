// The keyboard's line editor: how one console input line is typed.
//
// A pure state machine on CP866 key codes. Each key goes to press(), which
// changes the line and says what the screen must show for it (the echo) and
// whether the line has been accepted. Drawing the echo is the caller's job, so
// the editor can be driven and checked without a screen.
//
// Keys: 20h-FFh append (up to 126 characters, then silently ignored);
// Backspace or Ctrl-S removes the last character; Esc or Ctrl-A removes all;
// Ctrl-D recalls the next character of the previous line, Ctrl-F the rest of
// it; Enter accepts. Every other key changes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/keyboard.h"

enum class EditOutcome : std::uint8_t {
  unchanged,  // the key was ignored
  edited,     // the line changed
  accepted,   // Enter: the line is delivered
};

struct EditStep {
  EditOutcome outcome = EditOutcome::unchanged;
  std::string echo;       // bytes for the teletype, possibly empty
  std::string delivered;  // on acceptance: the line followed by CR LF
};

class LineEditor {
 public:
  static constexpr std::size_t maxLineLength = 126;

  EditStep press(Key key);
  // The line typed so far.
  const std::string& line() const { return line_; }

 private:
  EditStep append(char c);
  EditStep appendRecalled(std::size_t upTo);
  EditStep removeLast(std::size_t count);
  EditStep accept();

  std::string line_;      // the line being typed, without its line end
  std::string previous_;  // the last accepted line, the source of Ctrl-D and Ctrl-F
};
