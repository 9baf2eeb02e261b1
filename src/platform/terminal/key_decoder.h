// Turns the bytes that come from a terminal or from piped input into the
// keys of the PC keyboard. A pure state machine: bytes in, keys out, no I/O.
//
// From a terminal: characters in the terminal's set (UTF-8 unless the
// locale's set is another) become their CP866 byte (only CP866's
// printable characters, 20h-FFh; a code point without one is ignored); ASCII
// and control bytes stay as they are (LF, Ctrl-J, too: only the Enter key's
// CR ends a line), except DEL, which is Backspace (08h), and NUL, which the PC reports as a key
// without a character. Escape sequences (CSI, SS3, Esc followed by a key for
// Alt) are keys without a character. A lone Esc is only known to be the Esc
// key when no further byte follows within a short time: the reader then calls
// expire(). Ctrl-C (03h) is the break key and not a key at all.
//
// From piped input every byte is a key, decoded from UTF-8 as above, and CR,
// LF or CR LF is one Enter; there are no escape sequences and no break key.
//
// Answers the terminal gives to questions asked of it are not keys: a CSI
// sequence ending in 'c' after '?' (device attributes) or in 't' (window
// reports), and the control strings ESC _ ... (APC), ESC ] ... (OSC) and
// ESC P ... (DCS), ended by ESC \ (or BEL for OSC). They are kept whole, from
// the ESC on, for nextReply(). A control string that is not complete within
// the Esc time-out, or that meets a control byte no answer holds, was typed,
// not answered: its introducer is an Alt key and the bytes after it are keys
// again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "platform/key_queue.h"
#include "platform/keyboard.h"
#include "platform/terminal/character_decoder.h"

enum class KeySource : std::uint8_t { terminal, pipe };

class KeyDecoder {
 public:
  explicit KeyDecoder(KeySource source) : source_(source) {}
  // A terminal whose characters are in the given set.
  KeyDecoder(KeySource source, const TerminalCharset& charset) : source_(source), characters_(charset) {}

  void feed(std::uint8_t byte);
  // No byte came in time: a pending lone Esc is the Esc key, a cut-short
  // sequence a key without a character.
  void expire();
  // From a terminal: the next `bytes` bytes were typed while the terminal
  // still turned CR into LF, so a LF among them is Enter.
  void takeLineFeedsAsEnter(std::size_t bytes) { lineFeedsAsEnter_ = bytes; }

  // The decoded keys, oldest first.
  std::optional<Key> nextKey();
  std::size_t keysWaiting() const { return keys_.size(); }
  // The terminal's answers, oldest first, each as received.
  std::optional<std::string> nextReply();
  // True once for each Ctrl-C fed since the last call.
  bool takeBreak();
  // True while a byte seen so far may start an escape sequence: the reader
  // waits only a short time for the next byte and then calls expire().
  bool awaitingSequence() const { return state_ != State::ground; }
  // Forgets partial input and the keys not yet taken.
  void reset();

 private:
  enum class State : std::uint8_t {
    ground,
    escape,       // after Esc
    csiStart,     // after Esc [
    csi,          // inside Esc [ ...: parameters and intermediates up to a final byte
    oneMoreByte,  // after Esc O (SS3) or Esc [ [ (console F1-F5): one final byte
    controlString,        // after Esc _, Esc ] or Esc P: up to the string terminator
    controlStringEscape,  // an Esc inside a control string: Esc \ ends it
  };

  // Each returns false when the byte was not taken and must be fed again.
  bool feedGround(std::uint8_t byte);
  bool feedEscape(std::uint8_t byte);
  bool feedCsi(std::uint8_t byte);
  bool feedOneMoreByte(std::uint8_t byte);
  bool feedControlString(std::uint8_t byte);
  void endCsi(std::uint8_t finalByte);
  void cutControlStringShort();
  bool feedCharacter(std::uint8_t byte);
  void controlByte(std::uint8_t byte);
  void emitCharacter(std::uint8_t code) { keys_.push({KeyKind::character, code}); }
  void emitNoCharacter() { keys_.push({KeyKind::noCharacter, 0}); }

  KeySource source_;
  State state_ = State::ground;
  CharacterDecoder characters_;
  bool altCharacter_ = false;  // the character being read follows an Esc (an Alt key)
  bool afterCr_ = false;       // piped input: the last byte was CR, so an LF ends the same line
  int breaks_ = 0;             // Ctrl-C bytes not yet taken
  std::size_t lineFeedsAsEnter_ = 0;  // bytes still to come whose LF is Enter
  KeyQueue keys_;
  std::string sequence_;  // the escape sequence or control string being read, from its Esc
  std::deque<std::string> replies_;
};
