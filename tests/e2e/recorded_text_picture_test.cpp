// mesh3-record's pictures of the text screen (text-NNN.png) against the drawn
// 8x16 font (data/font8x16.txt) and the text it kept of the same screen
// (text-NNN.txt): every one of the 80x25 cells of 8x16 pixels must show the
// glyph of its character, lit pixels in the dialogue's light green and the
// rest black, and the cell under the cursor the cursor's underline.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "driver_sources.h"
#include "platform/charset/cp866.h"
#include "support/pictures/rgb_picture.h"
#include "support/process/piped_run.h"
#include "support/program/dialogue_texts.h"
#include "support/scratch_directory.h"

namespace {

// The dialogue writes in attribute 0Ah (light green on black); cells it never
// wrote keep the cleared screen's 07h (light grey on black), and the cursor's
// underline takes the foreground colour of the cell it is in.
constexpr PaletteColour black{0x00, 0x00, 0x00};
constexpr PaletteColour lightGreen{0x55, 0xFF, 0x55};
constexpr PaletteColour lightGrey{0xAA, 0xAA, 0xAA};
constexpr int columns = 80;
constexpr int rows = 25;
constexpr int cellWidth = 8;
constexpr int cellHeight = 16;
constexpr int cursorFirstRow = 14;  // the underline's two pixel rows: 14 and 15

std::string fileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

RgbPicture readPng(const std::filesystem::path& path) {
  std::string error;
  std::optional<RgbPicture> picture = readPngPicture(path.string(), error);
  EXPECT_TRUE(picture.has_value()) << path << ": " << error;
  return picture.value_or(RgbPicture{});
}

// The kept text as 25 rows of 80 CP866 bytes, blanks filling the rest.
std::vector<std::string> screenRows(const std::string& utf8) {
  std::vector<std::string> screen(rows, std::string(columns, ' '));
  std::size_t row = 0;
  std::size_t start = 0;
  for (std::size_t end; (end = utf8.find('\n', start)) != std::string::npos && row < screen.size(); ++row) {
    const std::string bytes = decodeUtf8ToCp866(utf8.substr(start, end - start));
    screen[row].replace(0, bytes.size(), bytes);
    start = end + 1;
  }
  return screen;
}

const std::vector<std::uint8_t>& drawnFont() {
  static const std::vector<std::uint8_t> font =
      parseGlyphSheet(fileText(MESH3_SOURCE_DIR "/data/font8x16.txt"), cellHeight);
  return font;
}

bool glyphPixel(std::uint8_t glyph, int x, int y) {
  return (drawnFont()[static_cast<std::size_t>(glyph) * cellHeight + static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
}

// Every pixel of the cell that is not what the font, the colours and the
// cursor make it, as "(x, y)" in the picture; at most a few.
std::string cellMismatches(const RgbPicture& picture, const std::string& row, int column, int rowIndex,
                           bool cursorHere) {
  std::string mismatches;
  const auto glyph = static_cast<std::uint8_t>(row[static_cast<std::size_t>(column)]);
  for (int y = 0; y < cellHeight; ++y) {
    for (int x = 0; x < cellWidth; ++x) {
      const bool underline = cursorHere && y >= cursorFirstRow;
      const PaletteColour expected = underline ? lightGrey : glyphPixel(glyph, x, y) ? lightGreen : black;
      const int px = column * cellWidth + x;
      const int py = rowIndex * cellHeight + y;
      if (picture.at(px, py) != expected && mismatches.size() < 60) {
        mismatches += " (" + std::to_string(px) + ", " + std::to_string(py) + ")";
      }
    }
  }
  return mismatches;
}

}  // namespace

TEST(RecordedTextPicture, EveryCellOfTheSampleDialogueShowsItsGlyphInItsColours) {
  ScratchDirectory directory;
  const std::filesystem::path keys = directory.path() / "keys";
  // Mode 1, the sample typed on one line, the Enter after the echo, the
  // Enter that ends the results screen.
  std::ofstream(keys, std::ios::binary) << "1\r" << e2e::sampleOnOneLine << "\r\r\r";
  const std::filesystem::path output = directory.path() / "recorded";
  const e2e::PipedResult run =
      e2e::runPiped({MESH3_RECORD, {output.string(), keys.string()}, directory.path(), {"PATH=/usr/bin:/bin"}}, "");
  ASSERT_EQ(run.exit, e2e::ExitStatus::exitedWith(0)) << run.errorOutput;

  // Where the keyboard waits in each text picture: below the mode prompt,
  // after the first coefficient prompt, below the echo, and at the top left
  // of the empty screen that the end of the graphics leaves.
  const struct {
    const char* name;
    int cursorColumn, cursorRow;
  } pictures[] = {{"text-001", 0, 2}, {"text-002", 10, 4}, {"text-003", 0, 10}, {"text-005", 0, 0}};
  for (const auto& expected : pictures) {
    SCOPED_TRACE(expected.name);
    const RgbPicture picture = readPng(output / (std::string(expected.name) + ".png"));
    ASSERT_EQ(picture.width, columns * cellWidth);
    ASSERT_EQ(picture.height, rows * cellHeight);
    const std::vector<std::string> screen = screenRows(fileText(output / (std::string(expected.name) + ".txt")));
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        const bool cursorHere = column == expected.cursorColumn && row == expected.cursorRow;
        EXPECT_EQ(cellMismatches(picture, screen[static_cast<std::size_t>(row)], column, row, cursorHere), "")
            << "cell " << column << ", " << row;
      }
    }
  }
  EXPECT_FALSE(std::filesystem::exists(output / "text-004.png")) << "the fourth picture is the results screen";
  EXPECT_TRUE(std::filesystem::exists(output / "screen-004.png"));
}
