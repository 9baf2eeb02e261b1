#include "platform/terminal/terminal_text_screen.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "platform/charset/control_codes.h"
#include "platform/terminal/escape_sequences.h"
#include "platform/process/stop_signals.h"
#include "platform/process/rescue.h"
#include "platform/terminal/terminal_colours.h"

namespace {

// The blink bit is not shown, so it never calls for new colours.
constexpr std::uint8_t shownBits = 0x7F;
// A long statement is written out in pieces of about this size.
constexpr std::size_t flushThreshold = 4096;
// What a terminal that signals room for output takes without blocking.
constexpr std::size_t endingPieceSize = 256;

}  // namespace

ScreenOutput screenOutputFor(bool outputIsTerminal, const char* term, const char* noColor) {
  if (!outputIsTerminal) {
    return ScreenOutput::plain;
  }
  if (term != nullptr && std::string_view(term) == "dumb") {
    return ScreenOutput::dumbTerminal;
  }
  if (noColor != nullptr && *noColor != '\0') {
    return ScreenOutput::terminalWithoutColour;
  }
  return ScreenOutput::terminal;
}

TerminalTextScreen::TerminalTextScreen(int outputFd, ScreenOutput output, TerminalCharset charset)
    : fd_(outputFd), output_(output), charset_(std::move(charset)) {
  if (sendsEscapes()) {
    rememberScreenReset(fd_, resetBytes());
  }
}

TerminalTextScreen::~TerminalTextScreen() {
  pending_ += resetBytes();
  flush();
  if (sendsEscapes()) {
    forgetScreenReset();
    forgetShownColours();
  }
}

std::string_view TerminalTextScreen::resetBytes() const {
  switch (output_) {
    case ScreenOutput::terminal: return escape_sequences::resetAttributesAndShowCursor;
    case ScreenOutput::terminalWithoutColour: return escape_sequences::showCursor;
    default: return {};
  }
}

void TerminalTextScreen::writeByte(std::uint8_t byte, std::uint8_t attribute) {
  if (output_ != ScreenOutput::plain) {
    writeTerminalByte(byte, attribute);
  } else {
    writePlainByte(byte);
  }
  if (pending_.size() >= flushThreshold) {
    flush();
  }
}

void TerminalTextScreen::writeTerminalByte(std::uint8_t byte, std::uint8_t attribute) {
  switch (byte) {
    case control::carriageReturn:
      pending_ += '\r';
      column_ = 0;
      return;
    case control::lineFeed:
      // A scroll at the bottom fills the new row with the current background.
      // A dumb terminal has only LF, which its output processing may turn
      // into CR LF.
      useAttribute(attribute);
      if (sendsEscapes()) {
        pending_ += escape_sequences::downOneRow;
      } else {
        pending_ += '\n';
      }
      return;
    case control::backspace:
      if (column_ > 0) {
        pending_ += '\b';
        --column_;
      }
      return;
    case control::bell:
      pending_ += '\a';
      return;
    default:
      useAttribute(attribute);
      writeGlyph(byte);
  }
}

void TerminalTextScreen::writePlainByte(std::uint8_t byte) {
  switch (byte) {
    case control::carriageReturn:
      column_ = 0;
      return;
    case control::lineFeed:
      pending_ += '\n';
      column_ = 0;
      return;
    case control::backspace:
    case control::bell:
      return;
    default:
      writeGlyph(byte);
  }
}

void TerminalTextScreen::writeGlyph(std::uint8_t byte) {
  pending_ += charset_.glyphBytes(byte);
  if (++column_ == columns) {
    // Wrap at once, not at the next glyph as terminals do on their own.
    pending_ += output_ == ScreenOutput::plain ? "\n" : "\r\n";
    column_ = 0;
  }
}

void TerminalTextScreen::clear(std::uint8_t attribute) {
  if (sendsEscapes()) {
    useAttribute(attribute);
    pending_ += escape_sequences::eraseScreen;
    pending_ += escape_sequences::cursorHome;
  } else if (column_ > 0) {
    pending_ += output_ == ScreenOutput::plain ? "\n" : "\r\n";
  }
  column_ = 0;
}

void TerminalTextScreen::useAttribute(std::uint8_t attribute) {
  if (output_ != ScreenOutput::terminal) {
    return;
  }
  const std::uint8_t shown = attribute & shownBits;
  if (shown_ != shown) {
    pending_ += sgrForAttribute(shown);
    shown_ = shown;
    noteShownColours(fd_, shown);
  }
}

// A terminal that has stopped reading (scrolling held, a stopped emulator)
// blocks the write; a signal asking the run to end cuts the wait short, and
// from then on only what the terminal takes at once is written, in small
// pieces, so that the run can end.
void TerminalTextScreen::flush() {
  std::size_t done = 0;
  while (done < pending_.size()) {
    std::size_t piece = pending_.size() - done;
    if (pendingStopFromSignals() == StopRequest::terminate) {
      pollfd ready{.fd = fd_, .events = POLLOUT, .revents = 0};
      if (poll(&ready, 1, 0) != 1 || (ready.revents & POLLOUT) == 0) {
        break;
      }
      piece = std::min(piece, endingPieceSize);
    }
    const ssize_t written = write(fd_, pending_.data() + done, piece);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EAGAIN) {
      pollfd ready{.fd = fd_, .events = POLLOUT, .revents = 0};
      poll(&ready, 1, -1);
    } else if (!(written < 0 && errno == EINTR)) {
      break;  // the output is gone (closed pipe, hung-up terminal): nothing to show it on
    }
  }
  pending_.clear();
}
