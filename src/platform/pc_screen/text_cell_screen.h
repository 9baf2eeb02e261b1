// A text screen kept in memory: 80x25 cells of a CP866 byte and an attribute,
// a cursor and a count of beeps. The PC screen draws its text mode from it;
// the tests and the recorder run the program on it and read the screen back
// afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/text_screen.h"

struct TextCell {
  std::uint8_t glyph = ' ';
  std::uint8_t attribute = 0x07;
};

class TextCellScreen final : public TextScreen {
 public:
  static constexpr int columns = 80;
  static constexpr int rows = 25;

  // The screen starts blank in the start-up attribute, cursor at the top left.
  explicit TextCellScreen(std::uint8_t startupAttribute = 0x07);

  void writeByte(std::uint8_t byte, std::uint8_t attribute) override;
  void clear(std::uint8_t attribute) override;
  std::uint8_t startupAttribute() const override { return startupAttribute_; }
  void flush() override { ++flushes_; }

  // Row 0 is the top one; trailing blanks are left out.
  std::string rowText(int row) const;
  // How many rows there are from the top down to the last one that holds
  // something.
  int usedRows() const;
  // Those rows, each followed by a newline.
  std::string screenText() const;
  const TextCell& cell(int column, int row) const;
  int cursorColumn() const { return column_; }
  int cursorRow() const { return row_; }
  int bellCount() const { return bells_; }
  int flushCount() const { return flushes_; }

 private:
  void lineFeed(std::uint8_t attribute);
  TextCell& at(int column, int row);

  std::array<TextCell, columns * rows> cells_;
  std::uint8_t startupAttribute_;
  int column_ = 0;
  int row_ = 0;
  int bells_ = 0;
  int flushes_ = 0;
};
