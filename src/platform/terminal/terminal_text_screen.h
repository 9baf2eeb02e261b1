// The text screen on a terminal or in a plain output stream.
//
// On a terminal: CP866 bytes go out as the UTF-8 of their glyphs, attributes
// as SGR colours (sent only when the attribute changes), and the column is
// tracked so that the cursor goes to the next row right after the 80th column,
// as on the PC, whatever width the terminal has. The start-up attribute is
// 07h, light grey on the terminal's own background.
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

#include "platform/text_screen.h"

enum class ScreenOutput : std::uint8_t { terminal, plain };

class TerminalTextScreen final : public TextScreen {
 public:
  static constexpr int columns = 80;

  TerminalTextScreen(int outputFd, ScreenOutput output) : fd_(outputFd), output_(output) {}
  TerminalTextScreen(const TerminalTextScreen&) = delete;
  TerminalTextScreen& operator=(const TerminalTextScreen&) = delete;
  // On a terminal: default colours and a visible cursor again.
  ~TerminalTextScreen() override;

  void writeByte(std::uint8_t byte, std::uint8_t attribute) override;
  void clear(std::uint8_t attribute) override;
  std::uint8_t startupAttribute() const override { return 0x07; }
  void flush() override;

 private:
  void writeTerminalByte(std::uint8_t byte, std::uint8_t attribute);
  void writePlainByte(std::uint8_t byte);
  void writeGlyph(std::uint8_t byte);
  void useAttribute(std::uint8_t attribute);

  int fd_;
  ScreenOutput output_;
  std::string pending_;                 // bytes not yet written to fd_
  int column_ = 0;                      // 0-based column of the cursor
  std::optional<std::uint8_t> shown_;   // attribute whose colours the terminal has, once one was sent
};

// The SGR sequence for the colours of an attribute.
std::string sgrForAttribute(std::uint8_t attribute);
