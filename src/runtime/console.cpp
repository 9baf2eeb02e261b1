#include "runtime/console.h"

#include <algorithm>
#include <string_view>

#include "runtime/program_stop.h"

namespace {

constexpr std::uint16_t notOpenForInput = 104;
constexpr std::uint8_t blinkBit = 0x80;
constexpr std::uint8_t backgroundBits = 0x70;

std::span<const std::uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

Console::Console(Pc& pc, IoResult& io) : pc_(pc), input_(io), output_(io) {}

void Console::startConsole() {
  closing_ = false;
  attribute_ = pc_.video.startupAttribute() & ~blinkBit;
  attachDevice(input_, keyboard_, HandleState::reading);
  attachDevice(output_, screen_, HandleState::writing);
}

void Console::clearScreen() { pc_.video.clearText(attribute_); }

// The colour is a byte: only its low eight bits count.
void Console::setTextColour(int colour) {
  auto foreground = static_cast<std::uint8_t>(colour);
  if (foreground > 15) {
    foreground = static_cast<std::uint8_t>((foreground & 15) | blinkBit);
  }
  attribute_ = static_cast<std::uint8_t>((attribute_ & backgroundBits) | foreground);
}

void Console::closeConsole() {
  closing_ = true;
  for (TextHandle* handle : {&output_, &input_}) {
    if (handle->state == HandleState::closed) {
      continue;
    }
    if (handle->state == HandleState::writing && handle->count > 0) {
      show(std::span<const std::uint8_t>(handle->buffer).first(handle->count));
      handle->count = 0;
    }
    handle->device->close();
    handle->state = HandleState::closed;
    handle->device = nullptr;
  }
  pc_.video.flush();
}

// Every screen write is followed by the break test. What is written is made
// visible before the next key read that may wait (and at the close), so that
// a statement's output, the whole echo of the equations or the echo of a
// pasted line, goes out in one write.
void Console::show(std::span<const std::uint8_t> bytes) {
  for (const std::uint8_t byte : bytes) {
    pc_.video.writeByte(byte, attribute_);
  }
  stopIfRequested();
}

// A read cut short by a signal comes back as an interrupted key: the break
// test has looked at the signal, and the editor ignores the key itself.
Key Console::nextKey() {
  if (!pc_.keyboard.keyWaiting()) {
    pc_.video.flush();
  }
  const Key key = pc_.keyboard.readKey();
  stopIfRequested();
  if (key.kind == KeyKind::endOfInput) {
    stopForOutsideReason(inputEndedExitCode, "input ended before the program finished");
  }
  if (key.kind == KeyKind::displayLost) {
    stopForOutsideReason(displayLostExitCode, std::string(displayLostReason));
  }
  return key;
}

void Console::stopIfRequested() {
  if (closing_) {
    return;
  }
  pc_.keyboard.takeInTypedKeys();
  stopForPendingRequest();
}

void Console::stopIfRequestedDuringFileRead() {
  if (closing_) {
    return;
  }
  if (++refillsSinceLookAtTypedKeys_ >= refillsPerLookAtTypedKeys) {
    refillsSinceLookAtTypedKeys_ = 0;
    pc_.keyboard.takeInTypedKeys();
  }
  stopForPendingRequest();
}

void Console::stopForPendingRequest() {
  switch (pc_.keyboard.pendingStop()) {
    case StopRequest::none:
      return;
    case StopRequest::interruptSignal:
      pc_.keyboard.discardPending();
      stopProgram(breakExitCode);
    case StopRequest::breakKey:
      pc_.keyboard.discardPending();
      for (const std::uint8_t byte : bytesOf("^C\r\n")) {
        pc_.video.writeByte(byte, attribute_);
      }
      pc_.video.flush();
      stopProgram(breakExitCode);
    case StopRequest::terminate:
      stopForOutsideReason(pc_.keyboard.terminationExitCode(), "stopped by a signal");
  }
}

std::uint16_t Console::ScreenDevice::read(std::span<std::uint8_t>, std::size_t& count) {
  count = 0;
  return notOpenForInput;
}

std::uint16_t Console::ScreenDevice::write(std::span<const std::uint8_t> bytes) {
  console_.show(bytes);
  return 0;
}

// Runs the line editor key by key until Enter; the line and its CR LF fit the
// handle's buffer, since the editor holds at most 126 characters.
std::uint16_t Console::KeyboardDevice::read(std::span<std::uint8_t> buffer, std::size_t& count) {
  for (;;) {
    EditStep step = console_.editor_.press(console_.nextKey());
    if (!step.echo.empty()) {
      console_.show(bytesOf(step.echo));
    }
    if (step.outcome == EditOutcome::accepted) {
      count = std::min(step.delivered.size(), buffer.size());
      std::copy_n(step.delivered.begin(), count, buffer.begin());
      return 0;
    }
  }
}

std::uint16_t Console::KeyboardDevice::write(std::span<const std::uint8_t>) {
  return FileTextDevice::notOpenForOutput;
}
