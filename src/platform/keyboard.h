// The keyboard of the stand-in PC: blocking key reads and the break key.
#pragma once

#include <cstdint>

enum class KeyKind : std::uint8_t {
  character,    // code is the key's CP866 byte (control keys included: 0D Enter, 08 Backspace, 1B Esc...)
  noCharacter,  // a key without a character code: arrows, function keys
  endOfInput,   // scripted or piped keys have run out; no more will come
  interrupted,  // the wait was cut short by a signal; look at pendingStop()
  displayLost,  // the window's display server went away; no more keys will come from it
};

struct Key {
  KeyKind kind = KeyKind::noCharacter;
  std::uint8_t code = 0;
};

// Why the run must stop at the next key read or screen write, if it must.
enum class StopRequest : std::uint8_t { none, breakKey, terminate };

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  virtual Key readKey() = 0;
  // Set asynchronously (Ctrl-C, SIGINT, SIGTERM, SIGHUP); tested by the console
  // after each key read and screen write.
  virtual StopRequest pendingStop() = 0;
  // For StopRequest::terminate: the exit code the run ends with.
  virtual int terminationExitCode() = 0;
  // Drops keys typed ahead and clears the break flag.
  virtual void discardPending() = 0;
};
