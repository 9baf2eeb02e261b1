// The steps the terminal picture tests share: mesh3 on an answering terminal
// (answering_terminal.h) in a directory with the sample Coef.txt, brought to
// the results screen; the pictures it sends counted once the output has gone
// quiet, decoded, and compared cell by cell of the teletype's 8x16 cells.
//
//   ScratchDirectory directory;
//   AnsweringTerminal terminal(onAnsweringTerminal(directory, kittyTerminal));
//   ASSERT_TRUE(reachResults(terminal));             // "2", Enter, Enter: the first picture
//   terminal.sendKeys("ab");
//   EXPECT_EQ(picturesOnceQuiet(terminal, 2), 2u);   // one more for both keys
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/pictures/rgb_picture.h"
#include "support/process/child_process.h"
#include "support/terminal/answering_terminal.h"

// The shape of the answering terminal a run gets, its size in characters
// and pixels, and extra "NAME=value" variables, which win over the usual ones.
struct PictureTerminal {
  TerminalAnswering answering;
  int rows = 25, columns = 80, pixelWidth = 800, pixelHeight = 600;
  std::vector<std::string> environment = {};
  std::vector<std::string> arguments = {};
};

// The terminals the tests take as they are: a VT320-class one with sixel, the
// same without, kitty, and iTerm2 (known by TERM_PROGRAM, which comes too).
extern const TerminalAnswering sixelTerminal;
extern const TerminalAnswering plainTerminal;
extern const TerminalAnswering kittyTerminal;
extern const TerminalAnswering itermTerminal;
inline const std::string itermProgram = "TERM_PROGRAM=iTerm.app";

// mesh3 to run in `directory` (which gets the sample Coef.txt) on a terminal
// of that shape.
AnsweringTerminalOptions onAnsweringTerminal(const std::filesystem::path& directory, const PictureTerminal& terminal);

// The mode prompt answered with file mode, the Enter after the echo and
// `keysAtResults` sent; true once the first picture has come.
bool reachResults(AnsweringTerminal& terminal, const std::string& keysAtResults = "\r");

// Waits until at least `atLeast` pictures have been sent, then a while more
// in which no more should come; the count then.
std::size_t picturesOnceQuiet(AnsweringTerminal& terminal, std::size_t atLeast);

// Picture `index` of those sent (0 the first), decoded; nothing, with the
// reason in `error`, if there is no such picture or it does not decode.
std::optional<RgbPicture> sentPicture(const std::string& output, std::size_t index, std::string& error);

// The results screen the recorder keeps for the sample run before anything
// is typed on it, 640x480.
RgbPicture recordedResultsScreen();

// The teletype cells (row * 80 + column) in which two pictures at the same
// whole scale differ by more than `tolerance` in a channel (sixel colours,
// which are whole percents, come back a step off).
std::set<int> changedCells(const RgbPicture& a, const RgbPicture& b, int scale, int tolerance = 0);
