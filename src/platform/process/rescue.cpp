/*
 * Keeps the settings and reset bytes needed to give the terminal back in file-level variables,
 * each guarded by an fd that is -1 while there is nothing to restore. The remember functions fill
 * them and rescueTerminalNow() uses them; rescueTerminalAndExit() adds a message and ends the
 * process, unless forwarding hands the call to another copy.
 */
#include "platform/process/rescue.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/process/write_all.h"

namespace {

// Each fd is published last (release) and read first (acquire), so whoever
// sees it also sees the data written before it.
termios savedSettings{};
std::atomic<int> settingsFd = -1;
std::string_view screenReset;
std::atomic<int> screenFd = -1;
std::atomic<int> messageFd = STDERR_FILENO;
std::atomic<void (*)(int)> forwardedSetMessageDescriptor = nullptr;
std::atomic<void (*)(int, std::string_view)> forwardedRescueAndExit = nullptr;

}  // namespace

void rememberTerminalSettings(int fd, const termios& saved) {
  // Withdrawn first, so a signal handler that interrupts the copy finds -1 and leaves the
  // half-written settings alone.
  settingsFd.store(-1);
  savedSettings = saved;
  settingsFd.store(fd, std::memory_order_release);
}

void forgetTerminalSettings() { settingsFd.store(-1); }

void rememberScreenReset(int fd, std::string_view resetBytes) {
  screenFd.store(-1);
  screenReset = resetBytes;
  screenFd.store(fd, std::memory_order_release);
}

void forgetScreenReset() { screenFd.store(-1); }

void resetScreenNow() {
  const int fd = screenFd.load(std::memory_order_acquire);
  if (fd >= 0) {
    writeAll(fd, screenReset);
  }
}

RescueFunctions rescueFunctions() { return {setRescueMessageDescriptor, rescueTerminalAndExit}; }

void forwardRescueTo(const RescueFunctions& functions) {
  forwardedSetMessageDescriptor.store(functions.setMessageDescriptor);
  forwardedRescueAndExit.store(functions.rescueAndExit);
}

void setRescueMessageDescriptor(int fd) {
  if (const auto forwarded = forwardedSetMessageDescriptor.load()) {
    forwarded(fd);
    return;
  }
  messageFd.store(fd);
}

void rescueTerminalAndExit(int exitCode, std::string_view reason) {
  // The function that rescueFunctions() hands out ends the process itself, so nothing below runs
  // once it has been called.
  if (const auto forwarded = forwardedRescueAndExit.load()) {
    forwarded(exitCode, reason);
  }
  rescueTerminalNow();
  const int fd = messageFd.load();
  writeAll(fd, "mesh3: ");
  writeAll(fd, reason);
  writeAll(fd, "\n");
  _exit(exitCode);
}

void rescueTerminalNow() {
  resetScreenNow();
  const int fd = settingsFd.load(std::memory_order_acquire);
  if (fd >= 0) {
    // Only an interrupted call is repeated; any other error ends the loop, so a terminal that
    // refuses cannot hold up the exit.
    while (tcsetattr(fd, TCSANOW, &savedSettings) != 0 && errno == EINTR) {
    }
  }
}
