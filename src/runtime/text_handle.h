// Text handles: the console input, the console output and the coefficient
// file each have one. A handle has a bound name, a state and a 128-byte
// buffer; what stands behind it (the keyboard's line editor, the screen, a
// disk file) is a TextDevice.
//
// Every operation leaves its outcome in the run's IoResult. While that is
// nonzero, reads and writes do nothing, so one checkIoResult after a whole
// statement catches the first failure in it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/disk_file.h"
#include "runtime/source_location.h"

// A number read's token that is no number, kept for the words that explain
// the stop.
struct RejectedNumber {
  std::string token;
  std::string handleName;  // the bound name of the handle read; empty for the console
  bool wholeNumberExpected = false;
  bool inUtf16Text = false;  // the handle's data began with a UTF-16 byte-order mark
};

struct IoResult {
  std::uint16_t code = 0;
  // Set with the code 106.
  std::optional<RejectedNumber> rejectedNumber{};
};

// What a handle reads from or writes to. Results are I/O result codes, 0 for
// success.
class TextDevice {
 public:
  virtual ~TextDevice() = default;
  // Up to buffer.size() bytes into buffer; count 0 means the end of the data.
  virtual std::uint16_t read(std::span<std::uint8_t> buffer, std::size_t& count) = 0;
  virtual std::uint16_t write(std::span<const std::uint8_t> bytes) = 0;
  virtual std::uint16_t close() = 0;
};

// A disk file seen as a text device.
class FileTextDevice final : public TextDevice {
 public:
  std::uint16_t open(const std::string& name) { return file_.openForReading(name); }
  std::uint16_t read(std::span<std::uint8_t> buffer, std::size_t& count) override {
    return file_.read(buffer, count);
  }
  std::uint16_t write(std::span<const std::uint8_t>) override { return notOpenForOutput; }
  std::uint16_t close() override { return file_.close(); }

  static constexpr std::uint16_t notOpenForOutput = 105;

 private:
  DiskFile file_;
};

enum class HandleState : std::uint8_t { closed, reading, writing };

struct TextHandle {
  explicit TextHandle(IoResult& io) : io(io) {}

  IoResult& io;
  std::string boundName;  // up to 79 characters
  HandleState state = HandleState::closed;
  std::array<std::uint8_t, 128> buffer{};
  std::size_t position = 0;  // next byte to read
  std::size_t count = 0;     // bytes in the buffer (read) or waiting (write)
  bool endOfData = false;    // the device reported the end
  bool utf16Marked = false;  // the data began with a UTF-16 byte-order mark (takeByteOrderMark)
  TextDevice* device = nullptr;
  FileTextDevice file;  // the device of a handle opened by name
  // Called before each refill of a reading handle, so that a long read can
  // be stopped between refills (it may throw ProgramStop). Empty: nothing.
  std::function<void()> beforeRefill;
};

inline constexpr int endOfText = -1;

// Reading, one character at a time. peekChar refills the buffer when it is used
// up and returns the next byte, or endOfText at the end of the data, on a
// failed refill, or while the I/O result is nonzero. A Ctrl-Z is returned like
// any byte; the readers stop in front of it.
int peekChar(TextHandle& handle);
void skipChar(TextHandle& handle);

// Skips every byte for which skip(byte) holds, refilling as often as it
// takes, and returns the first byte it does not hold for as peekChar does
// (unread; endOfText at the end). The bytes in the buffer are swept in
// blocks of 16 while a whole block is skipped (a test the compiler makes of
// a few vector instructions), then one by one, so long runs of blanks cost
// little each.
template <typename Skip>
int skipCharsWhile(TextHandle& handle, Skip skip) {
  constexpr std::size_t block = 16;
  for (;;) {
    const int c = peekChar(handle);
    if (c == endOfText || !skip(static_cast<std::uint8_t>(c))) {
      return c;
    }
    std::size_t position = handle.position + 1;
    for (; position + block <= handle.count; position += block) {
      unsigned kept = 0;
      for (std::size_t i = 0; i < block; ++i) {
        kept |= static_cast<unsigned>(!skip(handle.buffer[position + i]));
      }
      if (kept != 0) {
        break;
      }
    }
    while (position < handle.count && skip(handle.buffer[position])) {
      ++position;
    }
    handle.position = position;
  }
}

// Writing: the bytes wait in the buffer until the statement ends.
void writeText(TextHandle& handle, std::string_view text, int width = 0);
void writeChar(TextHandle& handle, char c, int width = 0);
void endWrite(TextHandle& handle);
void writeLineEnd(TextHandle& handle);

// Discards input up to and including the next line end: a CR, and one LF
// right after it. Stops in front of a Ctrl-Z and at the end of the data.
void readLineEnd(TextHandle& handle);

void attachDevice(TextHandle& handle, TextDevice& device, HandleState state);
void bindTextFile(TextHandle& handle, std::string_view name);
void openTextForReading(TextHandle& handle);
void closeTextFile(TextHandle& handle);

// For a file just opened: if its data begin with the UTF-8 byte-order mark
// (EF BB BF, which editors elsewhere put in front of a text), the reads
// start after it. A UTF-16 mark (FF FE or FE FF, as an editor's "Unicode"
// text begins) is only noted in the handle: the reads go on as the old
// program's would, and a number they reject then says so.
void takeByteOrderMark(TextHandle& handle);

// Returns if the I/O result is 0; otherwise stops with that run-time error at
// the calling statement.
void checkIoResult(IoResult& io, std::source_location where = std::source_location::current());
