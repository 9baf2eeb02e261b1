#include "platform/terminal/terminal_text_screen.h"

#include <string_view>

#include "platform/charset/control_codes.h"
#include "platform/terminal/escape_sequences.h"
#include "platform/process/rescue.h"
#include "platform/process/write_all.h"
#include "platform/terminal/terminal_colours.h"

namespace {

// The blink bit is not shown, so it never calls for new colours.
constexpr std::uint8_t shownBits = 0x7F;
// A long statement is written out in pieces of about this size.
constexpr std::size_t flushThreshold = 4096;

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
    undo_ = rememberScreenUndo(fd_, resetBytes());
  }
}

TerminalTextScreen::~TerminalTextScreen() {
  pending_ += resetBytes();
  flush();
  forgetScreenUndo(undo_);
  forgetShownColours();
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

void TerminalTextScreen::restoreTextMode() {
  if (output_ != ScreenOutput::terminal) {
    clear(0x07);
    return;
  }
  pending_ += escape_sequences::resetAttributes;
  pending_ += escape_sequences::eraseScreen;
  pending_ += escape_sequences::cursorHome;
  shown_.reset();
  forgetShownColours();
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

// The output is written whole, unless the run is to stop and the terminal
// has stopped reading (write_all.h): then what it does not take is
// dropped. An output that is gone (closed pipe, hung-up terminal) has
// nothing to show it on either.
void TerminalTextScreen::flush() {
  writeAll(fd_, pending_);
  pending_.clear();
}
