/*
 * Carries text between the callers and a device through one buffer per handle, used for either
 * direction. While reading, position and count bound the unread bytes, and peekChar refills once
 * they meet; while writing, count alone says how many bytes wait for flush. A failure leaves its
 * code in io.code; peekChar then gives endOfText and writeText does nothing, and checkIoResult
 * turns the code into a stop. A text file is bound to a name, then opened, then closed.
 */
#include "runtime/text_handle.h"

#include <algorithm>

#include "platform/charset/control_codes.h"
#include "runtime/program_stop.h"
#include "runtime/source_location.h"

namespace {

constexpr std::size_t maxNameLength = 79;
constexpr std::uint16_t fileNotOpen = 103;
constexpr std::uint16_t notOpenForInput = 104;

bool refill(TextHandle& handle) {
  if (handle.state != HandleState::reading) {
    handle.io.code = notOpenForInput;
    return false;
  }
  if (handle.beforeRefill) {
    handle.beforeRefill();
  }
  std::size_t got = 0;
  // Emptied before the read, so that a failed one leaves no old bytes to be taken for new data.
  handle.position = 0;
  handle.count = 0;
  if (const auto code = handle.device->read(handle.buffer, got); code != 0) {
    handle.io.code = code;
    return false;
  }
  handle.count = got;
  // An empty read is remembered, and peekChar then stops asking the device until attachDevice
  // resets the flag.
  handle.endOfData = got == 0;
  return got != 0;
}

// The waiting bytes leave the buffer whatever becomes of them: after a failed
// write they are lost with the statement, and the buffer has room again.
void flush(TextHandle& handle) {
  const auto waiting = std::span<const std::uint8_t>(handle.buffer).first(handle.count);
  handle.count = 0;
  if (!waiting.empty() && handle.io.code == 0) {
    handle.io.code = handle.device->write(waiting);
  }
}

void put(TextHandle& handle, std::uint8_t byte) {
  // A full buffer is flushed only when another byte comes, so the index below stays in range.
  if (handle.count == handle.buffer.size()) {
    flush(handle);
  }
  handle.buffer[handle.count++] = byte;
}

void padTo(TextHandle& handle, int width, std::size_t length) {
  // Width 8 and length 5 give three blanks. A negative width counts as 0, since the cast would
  // otherwise make it huge.
  for (auto n = static_cast<std::size_t>(std::max(width, 0)); n > length; --n) {
    put(handle, ' ');
  }
}

// The buffered data at the read position begin with `mark`.
bool dataBeginWith(TextHandle& handle, std::span<const std::uint8_t> mark) {
  // peekChar comes first because it loads an empty buffer; position and count are compared only
  // after that.
  return peekChar(handle) != endOfText && handle.count - handle.position >= mark.size() &&
         std::equal(mark.begin(), mark.end(), handle.buffer.begin() + handle.position);
}

}  // namespace

int peekChar(TextHandle& handle) {
  if (handle.io.code != 0) {
    return endOfText;
  }
  if (handle.position < handle.count) {
    return handle.buffer[handle.position];
  }
  if (handle.endOfData || !refill(handle)) {
    return endOfText;
  }
  return handle.buffer[handle.position];
}

void skipChar(TextHandle& handle) {
  if (handle.position < handle.count) {
    ++handle.position;
  }
}

void writeText(TextHandle& handle, std::string_view text, int width) {
  if (handle.io.code != 0) {
    return;
  }
  if (handle.state != HandleState::writing) {
    handle.io.code = FileTextDevice::notOpenForOutput;
    return;
  }
  padTo(handle, width, text.size());
  for (const char c : text) {
    put(handle, static_cast<std::uint8_t>(c));
  }
}

void writeChar(TextHandle& handle, char c, int width) { writeText(handle, std::string_view(&c, 1), width); }

// Flushes even when io.code is already set, which drops the waiting bytes unwritten.
void endWrite(TextHandle& handle) {
  if (handle.state == HandleState::writing) {
    flush(handle);
  }
}

void writeLineEnd(TextHandle& handle) {
  writeText(handle, "\r\n");
  endWrite(handle);
}

void readLineEnd(TextHandle& handle) {
  for (;;) {
    const int c = peekChar(handle);
    // The Ctrl-Z stays unread, so every later call stops at it again.
    if (c == endOfText || c == control::ctrlZ) {
      return;
    }
    skipChar(handle);
    if (c == control::carriageReturn) {
      // This peek may refill, so a CR LF pair split between two buffers still counts as one line
      // end. A line feed without the CR is skipped like any other character.
      if (peekChar(handle) == control::lineFeed) {
        skipChar(handle);
      }
      return;
    }
  }
}

void attachDevice(TextHandle& handle, TextDevice& device, HandleState state) {
  handle.device = &device;
  handle.state = state;
  handle.position = handle.count = 0;
  handle.endOfData = false;
}

void bindTextFile(TextHandle& handle, std::string_view name) {
  handle.boundName = std::string(name.substr(0, maxNameLength));
  handle.state = HandleState::closed;
  handle.utf16Marked = false;
  handle.device = nullptr;
}

void openTextForReading(TextHandle& handle) {
  if (handle.io.code != 0) {
    return;
  }
  if (const auto code = handle.file.open(handle.boundName); code != 0) {
    handle.io.code = code;
    return;
  }
  attachDevice(handle, handle.file, HandleState::reading);
}

void takeByteOrderMark(TextHandle& handle) {
  static constexpr std::array<std::uint8_t, 3> utf8Mark{0xEF, 0xBB, 0xBF};
  static constexpr std::array<std::uint8_t, 2> utf16LittleEndianMark{0xFF, 0xFE};
  static constexpr std::array<std::uint8_t, 2> utf16BigEndianMark{0xFE, 0xFF};
  // A UTF-16 mark is only noted and stays unread, whereas the UTF-8 mark is stepped over. Call
  // this before anything is read.
  handle.utf16Marked = dataBeginWith(handle, utf16LittleEndianMark) || dataBeginWith(handle, utf16BigEndianMark);
  if (dataBeginWith(handle, utf8Mark)) {
    handle.position += utf8Mark.size();
  }
}

void closeTextFile(TextHandle& handle) {
  if (handle.io.code != 0) {
    return;
  }
  if (handle.state == HandleState::closed) {
    handle.io.code = fileNotOpen;
    return;
  }
  // Waiting bytes must go out while the device is still open. If that write fails, the device is
  // closed all the same and the write's code is kept over the one from close.
  endWrite(handle);
  const auto code = handle.device->close();
  handle.state = HandleState::closed;
  handle.device = nullptr;
  if (handle.io.code == 0) {
    handle.io.code = code;
  }
}

void checkIoResult(IoResult& io, std::source_location where) {
  if (io.code == 0) {
    return;
  }
  const auto code = io.code;
  // Cleared before the stop, because the call below does not return.
  io.code = 0;
  stopWithRuntimeError(code, codeLocationOf(where));
}
