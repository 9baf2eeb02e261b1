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

// A key pressed where the break key arrives among the other keys (a desktop
// window, the web page): a key for the program, the break key, or nothing
// the PC's keyboard has.
struct KeyDown {
  enum class Action : std::uint8_t { none, key, breakKey };
  Action action = Action::none;
  Key key{};
};

// Why the run must stop at the next key read or screen write, if it must.
//   breakKey         the break key typed: "^C" at the cursor, exit code 255
//   interruptSignal  Ctrl-C reported by the operating system (SIGINT from
//                    outside): exit code 255, nothing shown
//   terminate        a signal asked the run to end (terminationExitCode)
enum class StopRequest : std::uint8_t { none, breakKey, interruptSignal, terminate };

// readKey, takeInTypedKeys and discardPending belong to the one thread that
// reads the keyboard; pendingStop, terminationExitCode and cancelRead may be
// called from any thread.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  virtual Key readKey() = 0;
  // Takes in, without waiting, what has been typed since the last read, so
  // that a break key typed while the run writes or computes is seen by
  // pendingStop at once, as the PC's break key was. A keyboard whose keys
  // cannot arrive on their own has nothing to take in.
  virtual void takeInTypedKeys() {}
  // Set asynchronously (Ctrl-C, SIGINT, SIGTERM, SIGHUP); tested by the console
  // after each key read and screen write. Looks at flags only.
  virtual StopRequest pendingStop() = 0;
  // For StopRequest::terminate: the exit code the run ends with.
  virtual int terminationExitCode() = 0;
  // Drops keys typed ahead and clears the break flag.
  virtual void discardPending() = 0;
  // Ends a readKey that another thread is blocked in (it returns
  // KeyKind::interrupted), or the next one if none is under way yet. A
  // keyboard whose reads never block has nothing to end.
  virtual void cancelRead() {}
};
