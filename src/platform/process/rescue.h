// What it takes to give the terminal back when the run cannot unwind to its
// destructors: a signal whose default action ends the process, a crash, a
// library that is about to end the process. The terminal session and the
// text screen record here, while they have the terminal, the settings to put
// back and the bytes that reset the colours and show the cursor; the rescue
// functions use only async-signal-safe calls (tcsetattr, write), so a signal
// handler may call them.
//
// This is process-wide state on purpose: a signal handler has no other way
// to reach it. Each part is published atomically, after its data is written.
#pragma once

#include <termios.h>

#include <cstdint>
#include <string_view>

// The terminal on fd is in raw mode; `saved` are its settings from before.
void rememberTerminalSettings(int fd, const termios& saved);
void forgetTerminalSettings();

// The screen on fd shows colours or hides things until `resetBytes` (which
// must outlive the registration: a constant) are written to it.
void rememberScreenReset(int fd, std::string_view resetBytes);
void forgetScreenReset();

// Writes the screen's reset bytes, if a screen is remembered.
void resetScreenNow();
// The reset bytes, then the saved settings, as far as they are remembered.
void rescueTerminalNow();
// Where rescueTerminalAndExit writes its message: standard error, unless
// standard error is diverted for a while and this names where it really is.
void setRescueMessageDescriptor(int fd);

// A loaded module (the window's) has a copy of this code of its own, whose
// remembered state is empty: only the program's copy holds what the terminal
// needs. So the program hands its own functions to the module, whose copy
// forwards its calls to them from then on.
struct RescueFunctions {
  void (*setMessageDescriptor)(int fd);
  void (*rescueAndExit)(int exitCode, std::string_view reason);
};
RescueFunctions rescueFunctions();
void forwardRescueTo(const RescueFunctions& functions);

// Rescues the terminal, writes "mesh3: " and the reason as a line of its own
// on standard error (the form of the run's own stop messages) and ends the
// process with the exit code, for the moments when the run cannot unwind.
[[noreturn]] void rescueTerminalAndExit(int exitCode, std::string_view reason);
