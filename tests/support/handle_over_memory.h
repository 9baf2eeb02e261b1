// Text handles over memory for the number read and write tests: a reading
// handle over a text handed out in chunks of a chosen size, and a writing
// handle whose output is collected.
#pragma once

#include <string>

#include "runtime/text_handle.h"
#include "support/memory_device.h"

struct ReadingHandle {
  explicit ReadingHandle(std::string text, std::size_t chunk = 128) : device(std::move(text), chunk) {
    attachDevice(handle, device, HandleState::reading);
  }

  // What a later read would still get: the rest of the input (nothing while
  // the I/O result is nonzero).
  std::string unread() {
    std::string rest;
    for (int c; (c = peekChar(handle)) != endOfText; skipChar(handle)) {
      rest += static_cast<char>(c);
    }
    return rest;
  }

  IoResult io;
  MemoryDevice device;
  TextHandle handle{io};
};

struct WritingHandle {
  WritingHandle() { attachDevice(handle, device, HandleState::writing); }

  // Ends the statement and gives everything written so far.
  std::string written() {
    endWrite(handle);
    return device.written;
  }

  IoResult io;
  MemoryDevice device;
  TextHandle handle{io};
};
