/*
 * Drives an 80 by 25 text screen one byte and attribute at a time and reads back its rows, cells,
 * cursor and bell count. A test's string is a small teletype script that write() feeds in order,
 * so each expected cursor position follows from the bytes before it. CR, BS and BEL on a single
 * row are run through a table of cases. The other tests take the cursor over the right and bottom
 * edges, where wrapping and scrolling meet, and cover clearing, the text of the whole screen and
 * refused coordinates.
 */
#include "platform/pc_screen/text_cell_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void write(TextCellScreen& screen, const std::string& bytes, std::uint8_t attribute = 0x07) {
  for (const char c : bytes) {
    screen.writeByte(static_cast<std::uint8_t>(c), attribute);
  }
}

TEST(TextCellScreen, StartsBlankInTheStartupAttribute) {
  const TextCellScreen screen(0x1E);
  EXPECT_EQ(screen.startupAttribute(), 0x1E);
  EXPECT_EQ(screen.cell(79, 24).glyph, ' ');
  EXPECT_EQ(screen.cell(79, 24).attribute, 0x1E);
  EXPECT_EQ(TextCellScreen().startupAttribute(), 0x07);
}

TEST(TextCellScreen, GlyphsTakeTheirAttributeAndAdvanceTheCursor) {
  TextCellScreen screen;
  write(screen, "J\xa0", 0x1A);
  EXPECT_EQ(screen.rowText(0), "J\xa0");
  EXPECT_EQ(screen.cell(1, 0).attribute, 0x1A);
  EXPECT_EQ(screen.cursorColumn(), 2);
}

struct ControlCase {
  const char* what;
  std::string bytes;
  std::string row;  // row 0 afterwards
  int column;       // cursor column afterwards
  int bells;
};

// GoogleTest finds this by argument-dependent lookup and prints the description in place of the
// struct's raw bytes.
void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.what; }

class TextCellScreenControls : public testing::TestWithParam<ControlCase> {};

TEST_P(TextCellScreenControls, MoveTheCursorAsATeletype) {
  const ControlCase& c = GetParam();
  SCOPED_TRACE(c.what);
  TextCellScreen screen;
  write(screen, c.bytes);
  EXPECT_EQ(screen.rowText(0), c.row);
  EXPECT_EQ(screen.cursorRow(), 0);
  EXPECT_EQ(screen.cursorColumn(), c.column);
  EXPECT_EQ(screen.bellCount(), c.bells);
}

// Tests are named by index because a GoogleTest name may not hold the blanks of the descriptions.
// In "ab\b \b" the first BS goes from column 2 to 1, the blank overwrites the b and moves on to 2,
// and the last BS returns to 1; rowText() leaves off the blank.
INSTANTIATE_TEST_SUITE_P(
    Table, TextCellScreenControls,
    testing::Values(ControlCase{"CR goes to column 1", "abc\rX", "Xbc", 1, 0},
                    ControlCase{"BS moves left without erasing", "abc\b\b", "abc", 1, 0},
                    ControlCase{"BS stops at column 1", "a\b\b\bX", "X", 1, 0},
                    ControlCase{"BS blank BS rubs out", "ab\b \b", "a", 1, 0},
                    ControlCase{"BEL beeps and shows nothing", "a\a\ab", "ab", 2, 2}),
    [](const testing::TestParamInfo<ControlCase>& info) { return "case" + std::to_string(info.index); });

TEST(TextCellScreen, LineFeedGoesDownAndKeepsTheColumn) {
  TextCellScreen screen;
  write(screen, "ab\ncd");
  EXPECT_EQ(screen.rowText(0), "ab");
  EXPECT_EQ(screen.rowText(1), "  cd");
}

TEST(TextCellScreen, AfterColumn80TheCursorIsAtOnceOnTheNextRow) {
  TextCellScreen screen;
  write(screen, std::string(80, 'a'));
  EXPECT_EQ(screen.cursorColumn(), 0);
  EXPECT_EQ(screen.cursorRow(), 1);
  write(screen, "b\r\n");
  EXPECT_EQ(screen.rowText(0), std::string(80, 'a'));
  EXPECT_EQ(screen.rowText(1), "b");
  EXPECT_EQ(screen.cursorRow(), 2);  // the wrap and the CR LF are not one line end
}

TEST(TextCellScreen, LineFeedOnRow25ScrollsUpWithABlankLineInTheAttribute) {
  TextCellScreen screen;
  for (int row = 0; row < 25; ++row) {
    // The CR LF comes before each number but the first, so 24 line feeds reach the bottom row and
    // nothing has scrolled yet.
    write(screen, (row == 0 ? "" : "\r\n") + std::to_string(row));
  }
  EXPECT_EQ(screen.rowText(24), "24");
  write(screen, "\r\n", 0x2F);
  EXPECT_EQ(screen.rowText(0), "1");
  EXPECT_EQ(screen.rowText(23), "24");
  EXPECT_EQ(screen.rowText(24), "");
  EXPECT_EQ(screen.cell(0, 24).attribute, 0x2F);
  EXPECT_EQ(screen.cell(79, 24).attribute, 0x2F);
  EXPECT_EQ(screen.cell(0, 23).attribute, 0x07);
  EXPECT_EQ(screen.cursorRow(), 24);
}

TEST(TextCellScreen, WrapAtTheBottomRightScrolls) {
  TextCellScreen screen;
  // The 24 line feeds go from row 0 to row 24 in column 3, the CR returns to column 0, and the
  // 80th z wraps off the bottom row, which is the only scroll.
  write(screen, "top" + std::string(24, '\n') + "\r" + std::string(80, 'z'));
  EXPECT_EQ(screen.rowText(0), "");  // "top" scrolled away
  EXPECT_EQ(screen.rowText(23), std::string(80, 'z'));
  EXPECT_EQ(screen.cursorRow(), 24);
  EXPECT_EQ(screen.cursorColumn(), 0);
}

TEST(TextCellScreen, ClearBlanksEveryCellInTheAttributeAndHomesTheCursor) {
  TextCellScreen screen;
  write(screen, "abc\r\ndef");
  screen.clear(0x1A);
  EXPECT_EQ(screen.screenText(), "");
  for (const auto& [column, row] : {std::pair{0, 0}, {2, 1}, {79, 24}}) {
    EXPECT_EQ(screen.cell(column, row).glyph, ' ');
    EXPECT_EQ(screen.cell(column, row).attribute, 0x1A);
  }
  EXPECT_EQ(screen.cursorColumn(), 0);
  EXPECT_EQ(screen.cursorRow(), 0);
}

TEST(TextCellScreen, ScreenTextKeepsInnerEmptyRowsAndDropsTrailingOnes) {
  TextCellScreen screen;
  // The blanks after b are dropped as well, not just the empty last row.
  write(screen, "a\r\n\r\nb  \r\n");
  EXPECT_EQ(screen.screenText(), "a\n\nb\n");
}

TEST(TextCellScreen, CellsOutsideTheScreenAreRefused) {
  const TextCellScreen screen;
  EXPECT_THROW(screen.cell(80, 0), std::out_of_range);
  EXPECT_THROW(screen.cell(0, -1), std::out_of_range);
}

}  // namespace
