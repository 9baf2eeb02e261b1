/*
 * Wraps a libvterm terminal: feed() parses program output into the library's screen, and the
 * readers fetch cells and cursor from there on demand. Only cursor visibility is copied out, by a
 * callback. Text is built in layers, screenText() from rowText() and that from cell(), so blanks
 * are treated alike in all three.
 */
#include "support/terminal/terminal_emulator.h"

#include <vterm.h>

#include <stdexcept>

namespace e2e {
namespace {

// Encodes one code point in one to four bytes: U+0416 gives 0xC0 | 0x10 = 0xD0, then 0x80 | 0x16 =
// 0x96.
void appendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

TerminalColour colourOf(const VTermColor& c, bool isForeground) {
  // Asked first, because libvterm marks a default colour with a flag on top of an ordinary colour
  // value.
  if (isForeground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) {
    return TerminalColour::terminalDefault();
  }
  if (VTERM_COLOR_IS_INDEXED(&c)) return TerminalColour::indexed(c.indexed.idx);
  // The components are not kept, so any two direct colours compare equal.
  return {TerminalColour::Kind::rgb, 0};
}

void forwardReply(const char* bytes, size_t length, void* user) {
  auto& sink = *static_cast<TerminalEmulator::ReplySink*>(user);
  // An empty sink is allowed; replies are then dropped.
  if (sink) sink(std::string_view(bytes, length));
}

}  // namespace

struct EmulatorCallbacks {
  static int onProperty(VTermProp property, VTermValue* value, void* user) {
    if (property == VTERM_PROP_CURSORVISIBLE) static_cast<TerminalEmulator*>(user)->cursorVisible_ = value->boolean;
    return 1;
  }
  // libvterm keeps a pointer to this table, so it must outlive every emulator.
  static constexpr VTermScreenCallbacks table{
      .damage = nullptr,
      .moverect = nullptr,
      .movecursor = nullptr,
      .settermprop = onProperty,
      .bell = nullptr,
      .resize = nullptr,
      .sb_pushline = nullptr,
      .sb_popline = nullptr,
  };
};

// GoogleTest finds these PrintTo functions by argument type and uses them in failure messages.
void PrintTo(const TerminalColour& colour, std::ostream* out) {
  switch (colour.kind) {
    case TerminalColour::Kind::terminalDefault:
      *out << "default colour";
      break;
    case TerminalColour::Kind::indexed:
      *out << "indexed colour " << colour.index;
      break;
    case TerminalColour::Kind::rgb:
      *out << "direct RGB colour";
      break;
  }
}

void PrintTo(const ScreenPosition& position, std::ostream* out) {
  *out << "(row " << position.row << ", column " << position.column << ")";
}

TerminalEmulator::TerminalEmulator(int rows, int columns, ReplySink reply)
    : rows_(rows), columns_(columns), reply_(std::move(reply)), vterm_(vterm_new(rows, columns)) {
  if (vterm_ == nullptr) throw std::runtime_error("vterm_new failed");
  vterm_set_utf8(vterm_, 1);
  // The library holds the addresses of reply_ and, below, of this object, so an emulator must not
  // be copied or moved.
  vterm_output_set_callback(vterm_, forwardReply, &reply_);
  screen_ = vterm_obtain_screen(vterm_);
  vterm_screen_set_callbacks(screen_, &EmulatorCallbacks::table, this);
  // The screen needs a reset before its first use; done after the callbacks are set, its property
  // changes reach onProperty.
  vterm_screen_reset(screen_, 1);
}

// Frees screen_ as well, which belongs to the terminal.
TerminalEmulator::~TerminalEmulator() { vterm_free(vterm_); }

// Replies reach the sink before this returns. An escape sequence may be split between two calls,
// as the parser keeps its state.
void TerminalEmulator::feed(std::string_view bytes) { vterm_input_write(vterm_, bytes.data(), bytes.size()); }

ScreenCell TerminalEmulator::cell(int row, int column) const {
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_) throw std::out_of_range("cell outside the screen");
  VTermScreenCell c{};
  vterm_screen_get_cell(screen_, VTermPos{row, column}, &c);
  ScreenCell result;
  // A cell may hold a base character with combining marks; a zero ends the list.
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i] != 0; ++i) appendUtf8(result.glyph, c.chars[i]);
  if (result.glyph.empty()) result.glyph.push_back(' ');
  result.foreground = colourOf(c.fg, true);
  result.background = colourOf(c.bg, false);
  result.bold = c.attrs.bold != 0;
  return result;
}

std::string TerminalEmulator::rowText(int row) const {
  std::string text;
  // Glyphs may take several bytes, so a byte offset in the result is not a column number.
  for (int column = 0; column < columns_; ++column) text += cell(row, column).glyph;
  return text;
}

std::string TerminalEmulator::screenText() const {
  std::string text;
  for (int row = 0; row < rows_; ++row) {
    std::string line = rowText(row);
    // For "ab  " this erases from 1 + 1 = 2. In an all-blank row npos + 1 wraps to 0 and the whole
    // line goes.
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
    text += '\n';
  }
  return text;
}

ScreenPosition TerminalEmulator::cursor() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &pos);
  return {pos.row, pos.col};
}

}  // namespace e2e
