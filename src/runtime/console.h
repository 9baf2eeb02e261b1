// The console: the screen writer and the keyboard's line editor, seen by the
// program through two text handles (input and output).
//
// Output bytes go to the display's teletype in the current attribute. Input
// comes a line at a time from the line editor, which echoes what is typed.
// After each key read and each screen write the console tests the break key:
// pending keys are dropped, "^C" and CR LF are written at the cursor, and the
// run stops with exit code 255.
#pragma once

#include <cstdint>

#include "platform/video_adapter.h"
#include "runtime/text_handle.h"

class Console {
 public:
  Console(Pc& pc, IoResult& io);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  ~Console();

  // Attribute taken from the screen (blink cleared), both handles open.
  void startConsole();
  // Whole screen blank in the current attribute, cursor at the top left.
  void clearScreen();
  // attribute := (attribute AND 70h) OR colour; a colour above 15 becomes
  // (colour AND 15) OR 80h.
  void setTextColour(int colour);
  std::uint8_t attribute() const;

  TextHandle& input();
  TextHandle& output();

  // Closes both handles; part of every stop.
  void closeConsole();

 private:
  struct State;
  State* state_;
};
