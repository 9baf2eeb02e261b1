#include "platform/process/rescue.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>

#include "platform/process/write_all.h"

namespace {

// Each fd is published last (release) and read first (acquire), so whoever
// sees it also sees the data written before it.
termios savedSettings{};
std::atomic<int> settingsFd = -1;

// What the screens show until their undo bytes are written; a slot is free
// while its fd is -1.
struct ScreenUndo {
  std::string_view bytes;
  std::atomic<int> fd = -1;
};
std::array<ScreenUndo, 4> screenUndos;

std::atomic<int> messageFd = STDERR_FILENO;
std::atomic<void (*)(int)> forwardedSetMessageDescriptor = nullptr;
std::atomic<void (*)(int, std::string_view)> forwardedRescueAndExit = nullptr;

}  // namespace

void rememberTerminalSettings(int fd, const termios& saved) {
  settingsFd.store(-1);
  savedSettings = saved;
  settingsFd.store(fd, std::memory_order_release);
}

void forgetTerminalSettings() { settingsFd.store(-1); }

int rememberScreenUndo(int fd, std::string_view undoBytes) {
  for (std::size_t slot = 0; slot < screenUndos.size(); ++slot) {
    if (screenUndos[slot].fd.load() < 0) {
      screenUndos[slot].bytes = undoBytes;
      screenUndos[slot].fd.store(fd, std::memory_order_release);
      return static_cast<int>(slot);
    }
  }
  return -1;
}

void forgetScreenUndo(int registration) {
  if (registration >= 0) {
    screenUndos[static_cast<std::size_t>(registration)].fd.store(-1);
  }
}

void resetScreenNow() {
  for (auto undo = screenUndos.rbegin(); undo != screenUndos.rend(); ++undo) {
    const int fd = undo->fd.load(std::memory_order_acquire);
    if (fd >= 0) {
      writeAll(fd, undo->bytes);
    }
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
    while (tcsetattr(fd, TCSANOW, &savedSettings) != 0 && errno == EINTR) {
    }
  }
}
