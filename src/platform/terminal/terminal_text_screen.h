// The text screen on a terminal or in a plain output stream.
//
// On a terminal: CP866 bytes go out as their glyphs in the terminal's
// character set, attributes as SGR colours (sent only when the attribute
// changes), and the column is tracked so that the cursor goes to the next row
// right after the 80th column, as on the PC, whatever width the terminal has.
// The start-up attribute is 07h, light grey on black: the black is painted,
// so that the screen is the PC's whatever the terminal's own colours are.
//
// A terminal without colour (NO_COLOR) gets the same but no SGR sequence at
// all. A dumb terminal (TERM=dumb) gets no escape sequence at all: text, CR,
// LF, BS and BEL, so that the line editor's echo still works; a clear starts
// a new line, as for plain output.
//
// Plain (output is a file or a pipe): readable UTF-8 text only, no control
// sequences and no colour. A line end is "\n"; CR, BS and BEL are left out,
// since plain text cannot move back on a line or beep. Lines still break
// after 80 columns, as they did on the screen.
//
// Output is buffered and written at flush().
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/terminal/terminal_charset.h"
#include "platform/text_screen.h"

enum class ScreenOutput : std::uint8_t { terminal, terminalWithoutColour, dumbTerminal, plain };

// The output for what the output is connected to and the values of TERM and
// NO_COLOR (null when unset).
ScreenOutput screenOutputFor(bool outputIsTerminal, const char* term, const char* noColor);

class TerminalTextScreen final : public TextScreen {
 public:
  static constexpr int columns = 80;

  // A terminal's reset is remembered for the terminal rescue meanwhile.
  TerminalTextScreen(int outputFd, ScreenOutput output, TerminalCharset charset = TerminalCharset::utf8());
  TerminalTextScreen(const TerminalTextScreen&) = delete;
  TerminalTextScreen& operator=(const TerminalTextScreen&) = delete;
  // On a terminal: default colours (where it has colours) and a visible
  // cursor again.
  ~TerminalTextScreen() override;

  void writeByte(std::uint8_t byte, std::uint8_t attribute) override;
  void clear(std::uint8_t attribute) override;
  std::uint8_t startupAttribute() const override { return 0x07; }
  void flush() override;
  bool atLineStart() const { return column_ == 0; }

 private:
  void writeTerminalByte(std::uint8_t byte, std::uint8_t attribute);
  void writePlainByte(std::uint8_t byte);
  void writeGlyph(std::uint8_t byte);
  void useAttribute(std::uint8_t attribute);
  // What gives the terminal its own colours and a visible cursor back.
  std::string_view resetBytes() const;
  bool sendsEscapes() const { return output_ == ScreenOutput::terminal || output_ == ScreenOutput::terminalWithoutColour; }

  int fd_;
  ScreenOutput output_;
  TerminalCharset charset_;
  std::string pending_;                 // bytes not yet written to fd_
  int column_ = 0;                      // 0-based column of the cursor
  std::optional<std::uint8_t> shown_;   // attribute whose colours the terminal has, once one was sent
};
