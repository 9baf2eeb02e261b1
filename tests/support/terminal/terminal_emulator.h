// A terminal emulator (libvterm) that the harness feeds with a program's
// output, and that tests read back: rows as UTF-8 text, cells with their glyph
// and colours, the cursor.
//
// Colours are reported as the emulator keeps them: the terminal's default
// foreground or background, or an index into the palette (SGR 92 gives the
// bright green, index 10). Replies the emulator owes the program (answers to
// status queries) go to the reply sink.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

namespace e2e {

struct TerminalColour {
  enum class Kind { terminalDefault, indexed, rgb };
  Kind kind = Kind::terminalDefault;
  int index = 0;  // for indexed colours

  static TerminalColour terminalDefault() { return {Kind::terminalDefault, 0}; }
  static TerminalColour indexed(int index) { return {Kind::indexed, index}; }

  bool operator==(const TerminalColour&) const = default;
};

void PrintTo(const TerminalColour& colour, std::ostream* out);

struct ScreenCell {
  std::string glyph;  // UTF-8; a blank for a cell never written or erased
  TerminalColour foreground;
  TerminalColour background;
  bool bold = false;
};

struct ScreenPosition {
  int row = 0;  // from 0 at the top
  int column = 0;
  bool operator==(const ScreenPosition&) const = default;
};

void PrintTo(const ScreenPosition& position, std::ostream* out);

class TerminalEmulator {
 public:
  using ReplySink = std::function<void(std::string_view)>;

  TerminalEmulator(int rows, int columns, ReplySink reply);
  TerminalEmulator(const TerminalEmulator&) = delete;
  TerminalEmulator& operator=(const TerminalEmulator&) = delete;
  ~TerminalEmulator();

  void feed(std::string_view bytes);

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // One row, every column, as UTF-8 (cells never written count as blanks).
  std::string rowText(int row) const;
  // All rows, trailing blanks removed, each ended by '\n'.
  std::string screenText() const;
  ScreenCell cell(int row, int column) const;
  ScreenPosition cursor() const;
  bool cursorVisible() const { return cursorVisible_; }

 private:
  friend struct EmulatorCallbacks;

  int rows_;
  int columns_;
  ReplySink reply_;
  VTerm* vterm_;
  VTermScreen* screen_;
  bool cursorVisible_ = true;
};

}  // namespace e2e
