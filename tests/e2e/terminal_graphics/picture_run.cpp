/*
 * Starts mesh3 on a scripted terminal, takes it through its prompts, and turns the bytes it wrote
 * back into pictures. The helpers keep no state between calls: the picture count and index are
 * worked out afresh from the whole output so far, so index 0 stays the first picture of the run. A
 * test builds its options with onAnsweringTerminal, calls reachResults, then alternates keys with
 * picturesOnceQuiet and takes pictures out with sentPicture. The output must have settled before a
 * picture is taken by index.
 */
#include "e2e/terminal_graphics/picture_run.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "support/pictures/terminal_images.h"
#include "support/process/piped_run.h"
#include "support/program/windowed_run.h"
#include "support/scratch_directory.h"

namespace {

// How long the output stays quiet before a count of pictures is believed.
constexpr auto quietTime = std::chrono::milliseconds(300);

constexpr int cellWidth = 8, cellHeight = 16, columns = 80;

}  // namespace

const TerminalAnswering sixelTerminal{"\x1b[?62;4;22c", false, "", std::chrono::milliseconds(20)};
const TerminalAnswering plainTerminal{"\x1b[?62;22c", false, "", std::chrono::milliseconds(20)};
const TerminalAnswering kittyTerminal{"\x1b[?62;22c", true, "", std::chrono::milliseconds(20)};
// A copy, so it must stay below plainTerminal: objects of one file are initialised in the order
// they stand.
const TerminalAnswering itermTerminal = plainTerminal;

AnsweringTerminalOptions onAnsweringTerminal(const std::filesystem::path& directory, const PictureTerminal& terminal) {
  writeSampleCoefficientFile(directory);
  std::vector<std::string> environment = terminal.environment;
  environment.insert(environment.end(), {"TERM=xterm-256color", "LANG=C.UTF-8", "PATH=/usr/bin:/bin"});
  return {{MESH3_PROGRAM, terminal.arguments, directory, environment},
          terminal.rows,
          terminal.columns,
          terminal.pixelWidth,
          terminal.pixelHeight,
          terminal.answering};
}

// Keys go out only after the text they answer has been seen, and the first wait that fails ends
// the steps with false.
bool reachResults(AnsweringTerminal& terminal, const std::string& keysAtResults) {
  if (!terminal.waitForOutput("(2) ")) return false;
  terminal.sendKeys("2\r");
  if (!terminal.waitForOutput(sampleEchoEnd)) return false;
  terminal.sendKeys(keysAtResults);
  return terminal.waitUntil([](const std::string& output) { return !imagesSentIn(output).empty(); });
}

// The second wait is meant to fail: it looks for one picture too many and gives up after
// quietTime. With atLeast 2 the result is 2 as a rule, 3 if a surplus picture came, and 1 if the
// second never did, so callers compare the count itself.
std::size_t picturesOnceQuiet(AnsweringTerminal& terminal, std::size_t atLeast) {
  terminal.waitUntil([atLeast](const std::string& output) { return imagesSentIn(output).size() >= atLeast; });
  terminal.waitUntil([atLeast](const std::string& output) { return imagesSentIn(output).size() > atLeast; },
                     quietTime);
  return imagesSentIn(terminal.output()).size();
}

std::optional<RgbPicture> sentPicture(const std::string& output, std::size_t index, std::string& error) {
  const std::vector<SentImage> images = imagesSentIn(output);
  if (index >= images.size()) {
    error = "only " + std::to_string(images.size()) + " pictures were sent";
    return std::nullopt;
  }
  return decodeSentImage(images[index], error);
}

// The keys are file mode, the Enter after the echo, and the Enter that leaves the results. A
// failure is recorded without stopping the caller, which then gets an empty picture.
RgbPicture recordedResultsScreen() {
  ScratchDirectory directory;
  writeSampleCoefficientFile(directory.path());
  const std::filesystem::path output = directory.path() / "recorded";
  const e2e::PipedResult run =
      e2e::runPiped({MESH3_RECORD, {output.string()}, directory.path(), {"PATH=/usr/bin:/bin"}}, "2\r\r\r");
  EXPECT_EQ(run.exit, e2e::ExitStatus::exitedWith(0)) << run.errorOutput;
  std::string error;
  const std::optional<RgbPicture> picture = readPngPicture((output / "screen-003.png").string(), error);
  EXPECT_TRUE(picture) << error;
  return picture.value_or(RgbPicture{});
}

std::set<int> changedCells(const RgbPicture& a, const RgbPicture& b, int scale, int tolerance) {
  const auto far = [tolerance](PaletteColour p, PaletteColour q) {
    return std::abs(p.red - q.red) > tolerance || std::abs(p.green - q.green) > tolerance ||
           std::abs(p.blue - q.blue) > tolerance;
  };
  std::set<int> cells;
  for (int y = 0; y < a.height && y < b.height; ++y) {
    for (int x = 0; x < a.width && x < b.width; ++x) {
      if (far(a.at(x, y), b.at(x, y))) {
        // At scale 2 a cell is 16x32 pixels, so pixel (20, 40) lies in row 1, column 1: cell 81.
        cells.insert(y / (cellHeight * scale) * columns + x / (cellWidth * scale));
      }
    }
  }
  return cells;
}
