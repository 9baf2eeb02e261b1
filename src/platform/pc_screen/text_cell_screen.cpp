/*
 * Runs bytes through a small terminal model: control bytes move the cursor or count a beep, other
 * bytes fill a cell and advance. The text readers rebuild rows from the same array and look at
 * glyphs only, so a coloured blank counts as empty.
 */
#include "platform/pc_screen/text_cell_screen.h"

#include <algorithm>
#include <stdexcept>

#include "platform/charset/control_codes.h"

TextCellScreen::TextCellScreen(std::uint8_t startupAttribute) : startupAttribute_(startupAttribute) {
  cells_.fill(TextCell{' ', startupAttribute});
}

void TextCellScreen::writeByte(std::uint8_t byte, std::uint8_t attribute) {
  switch (byte) {
    case control::carriageReturn:
      column_ = 0;
      return;
    case control::lineFeed:
      lineFeed(attribute);
      return;
    case control::backspace:
      // Stops at the left edge and erases nothing.
      column_ = std::max(column_ - 1, 0);
      return;
    case control::bell:
      ++bells_;
      return;
    default:
      break;
  }
  at(column_, row_) = TextCell{byte, attribute};
  // The wrap comes with the byte that fills column 79, not with the next one, so writing the last
  // cell of the bottom row scrolls at once.
  if (++column_ == columns) {
    column_ = 0;
    lineFeed(attribute);
  }
}

void TextCellScreen::clear(std::uint8_t attribute) {
  cells_.fill(TextCell{' ', attribute});
  column_ = row_ = 0;
}

// At the bottom row the screen moves up one line and the new bottom line is
// blank in the attribute of the byte being written.
void TextCellScreen::lineFeed(std::uint8_t attribute) {
  if (row_ + 1 < rows) {
    ++row_;
    return;
  }
  std::copy(cells_.begin() + columns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - columns, cells_.end(), TextCell{' ', attribute});
}

std::string TextCellScreen::rowText(int row) const {
  std::string text;
  for (int column = 0; column < columns; ++column) {
    text += static_cast<char>(cell(column, row).glyph);
  }
  // In a blank row the search gives npos, and npos + 1 wraps to 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

int TextCellScreen::usedRows() const {
  int used = rows;
  while (used > 0 && rowText(used - 1).empty()) {
    --used;
  }
  return used;
}

std::string TextCellScreen::screenText() const {
  std::string text;
  for (int row = 0; row < usedRows(); ++row) {
    text += rowText(row) + '\n';
  }
  return text;
}

const TextCell& TextCellScreen::cell(int column, int row) const {
  if (column < 0 || column >= columns || row < 0 || row >= rows) {
    throw std::out_of_range("text screen cell outside 80x25");
  }
  return cells_[static_cast<std::size_t>(row * columns + column)];
}

TextCell& TextCellScreen::at(int column, int row) {
  // Unchecked, unlike cell(): the cursor stays within 0..79 and 0..24, and its furthest place is
  // index 24 * 80 + 79 = 1999, the last cell.
  return cells_[static_cast<std::size_t>(row * columns + column)];
}
