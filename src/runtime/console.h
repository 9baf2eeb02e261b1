// The console: the screen writer and the keyboard's line editor, seen by the
// program through two text handles (input and output).
//
// Output bytes go to the display's teletype in the current attribute, one
// write per statement, made visible at its end. Input comes a line at a time
// from the line editor, whose echo is drawn at the cursor through the same
// teletype (so in graphics mode typed keys appear on the graphics screen).
// After each key read and each screen write the console tests the break key:
// pending keys are dropped, "^C" and CR LF are written at the cursor, and the
// run stops with exit code 255. Ctrl-C reported by the operating system
// (SIGINT) stops it with 255 too, showing nothing.
#pragma once

#include <cstdint>
#include <span>

#include "platform/pc.h"
#include "platform/process/exit_codes.h"
#include "runtime/line_editor.h"
#include "runtime/text_handle.h"

class Console {
 public:
  Console(Pc& pc, IoResult& io);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Attribute taken from the screen (blink cleared), both handles open.
  void startConsole();
  // Whole screen blank in the current attribute, cursor at the top left.
  void clearScreen();
  // attribute := (attribute AND 70h) OR colour; a colour above 15 becomes
  // (colour AND 15) OR 80h.
  void setTextColour(int colour);
  std::uint8_t attribute() const { return attribute_; }

  TextHandle& input() { return input_; }
  TextHandle& output() { return output_; }

  // For a text file's refills: a stop asked for meanwhile (break key,
  // SIGTERM...) ends a long file read as it ends a wait for a key. The flags
  // are looked at on every call, the keys typed at the terminal on every
  // refillsPerLookAtTypedKeys-th, since each look costs a system call.
  void stopIfRequestedDuringFileRead();
  static constexpr int refillsPerLookAtTypedKeys = 256;

  // Closes both handles; part of every stop. Output still waiting in the
  // buffer is shown first. Never stops the run itself.
  void closeConsole();

  // The break key stopped the run.
  static constexpr int breakExitCode = 255;
  // Keyboard input ran out before the program ended (scripted or piped keys).
  // No code of the program's own is 254: its stops are 0, 1, 255 and the
  // run-time error codes, none of which is 254.
  static constexpr int inputEndedExitCode = 254;
  // The display server of the graphics window went away during a wait;
  // like 254, a code none of the program's own stops uses.
  static constexpr int displayLostExitCode = ::displayLostExitCode;

 private:
  // The screen side of the console output handle.
  class ScreenDevice final : public TextDevice {
   public:
    explicit ScreenDevice(Console& console) : console_(console) {}
    std::uint16_t read(std::span<std::uint8_t> buffer, std::size_t& count) override;
    std::uint16_t write(std::span<const std::uint8_t> bytes) override;
    std::uint16_t close() override { return 0; }

   private:
    Console& console_;
  };

  // The keyboard side of the console input handle: one edited line per read.
  class KeyboardDevice final : public TextDevice {
   public:
    explicit KeyboardDevice(Console& console) : console_(console) {}
    std::uint16_t read(std::span<std::uint8_t> buffer, std::size_t& count) override;
    std::uint16_t write(std::span<const std::uint8_t> bytes) override;
    std::uint16_t close() override { return 0; }

   private:
    Console& console_;
  };

  void show(std::span<const std::uint8_t> bytes);
  Key nextKey();
  void stopIfRequested();
  void stopForPendingRequest();

  Pc& pc_;
  std::uint8_t attribute_ = 0x07;
  bool closing_ = false;  // while closing, a pending break no longer stops
  int refillsSinceLookAtTypedKeys_ = 0;
  LineEditor editor_;
  ScreenDevice screen_{*this};
  KeyboardDevice keyboard_{*this};
  TextHandle input_;
  TextHandle output_;
};
