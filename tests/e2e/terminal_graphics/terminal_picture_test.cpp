// The built mesh3 on a pseudo-terminal that answers like a terminal that
// shows pictures (sixel, kitty graphics, iTerm2 images), like one that shows
// none, and like one that answers nothing. The pictures the program sends
// are decoded independently and compared with the screen mesh3-record keeps
// of the same run, at the scale the terminal's size and answers allow; keys
// typed together are drawn in one picture.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/terminal_graphics/picture_run.h"
#include "support/pictures/terminal_images.h"
#include "support/program/dialogue_texts.h"
#include "support/program/mesh3_program.h"
#include "support/program/windowed_run.h"
#include "support/scratch_directory.h"

namespace {

using e2e::ExitStatus;
using e2e::graphicsGuardLine;
using e2e::sampleCurrents;

// After the last picture: the alternate screen left, then the text screen
// cleared in the terminal's own colours (a light theme stays light), and
// the usual reset at the end.
const std::string textScreenAfterPictures = "\x1b[?1049l\x1b[?25h\x1b[0m\x1b[2J\x1b[H\x1b[0m\x1b[?25h";

struct PictureCase {
  const char* name;
  PictureTerminal terminal;
  int scale;  // 0: scaled down
  SentImageKind kind;
  std::string reducedNote = {};  // the note on the currents line, for a picture scaled down
  bool throughTmux = false;      // the pictures go inside tmux's passthrough
};

TerminalAnswering with(TerminalAnswering answering, std::string textArea, std::string cell = "",
                       std::string sixelGeometry = "") {
  answering.textAreaInPixels = std::move(textArea);
  answering.cellSizeInPixels = std::move(cell);
  answering.sixelGeometry = std::move(sixelGeometry);
  return answering;
}

// What xterm 379 answers CSI ? 2 ; 4 ; 0 S, whatever its window's size.
const std::string xtermSixelLimit = "\x1b[?2;0;1000;1000S";

std::string fullSizeNote(const std::string& shown, const std::string& characters) {
  return "shown reduced to " + shown + ": a terminal of at least " + characters +
         " characters shows the results screen at full size";
}

// Sixel and iTerm2 pictures leave the last text row free: 600 - 600/25 = 576
// still takes 480, 1000 - 1000/50 = 980 takes 960. Sizes that no screen has
// count as none: the screen once.
const PictureCase pictureCases[] = {
    {"sixel at 1x", {sixelTerminal}, 1, SentImageKind::sixel},
    {"sixel at 2x", {sixelTerminal, 50, 160, 1600, 1000}, 2, SentImageKind::sixel},
    {"sixel scaled down", {sixelTerminal, 25, 80, 640, 400}, 0, SentImageKind::sixel, fullSizeNote("512x384", "80x31")},
    // xterm at 216x76 cells of 6x13: 1296x988, but it shows sixel up to 1000x1000.
    {"sixel within its sixel limit", {with(sixelTerminal, "", "", xtermSixelLimit), 76, 216, 1296, 988}, 1,
     SentImageKind::sixel},
    // xterm's default 80x24 with its border.
    {"sixel at xterm's 80x24", {with(sixelTerminal, "", "", xtermSixelLimit), 24, 80, 484, 316}, 0,
     SentImageKind::sixel, fullSizeNote("404x303", "107x38")},
    {"sixel limited by its sixel limit alone", {with(sixelTerminal, "", "", "\x1b[?2;0;600;450S"), 50, 160, 1600, 1000},
     0, SentImageKind::sixel, "shown reduced to 600x450: the terminal shows sixel pictures of at most 600x450 pixels"},
    {"sixel without any size in pixels", {sixelTerminal, 25, 80, 0, 0}, 1, SentImageKind::sixel},
    {"sixel in a 65535-pixel window", {sixelTerminal, 25, 80, 65535, 65535}, 1, SentImageKind::sixel},
    {"kitty at 1x", {kittyTerminal}, 1, SentImageKind::kitty},
    {"kitty at 2x", {kittyTerminal, 50, 160, 1400, 1000}, 2, SentImageKind::kitty},
    {"kitty scaled down", {kittyTerminal, 25, 80, 600, 500}, 0, SentImageKind::kitty, fullSizeNote("600x450", "92x24")},
    {"kitty sized by CSI 14 t", {with(kittyTerminal, "\x1b[4;1000;1400t"), 50, 160, 0, 0}, 2, SentImageKind::kitty},
    {"kitty told a 65535-pixel text area", {with(kittyTerminal, "\x1b[4;65535;65535t"), 25, 80, 0, 0}, 1,
     SentImageKind::kitty},
    {"kitty told 30000000-pixel cells", {with(kittyTerminal, "", "\x1b[6;30000000;30000000t"), 25, 80, 0, 0}, 1,
     SentImageKind::kitty},
    {"iTerm2 at 1x", {itermTerminal, 25, 80, 800, 600, {itermProgram}}, 1, SentImageKind::iterm},
    {"iTerm2 at 2x", {itermTerminal, 50, 160, 1400, 1000, {itermProgram}}, 2, SentImageKind::iterm},
    {"iTerm2 scaled down", {itermTerminal, 25, 80, 500, 500, {itermProgram}}, 0, SentImageKind::iterm,
     fullSizeNote("500x375", "107x25")},
    // tmux (TMUX set) passes the query and the pictures on to a kitty outside.
    {"kitty through tmux",
     {kittyTerminal, 25, 80, 800, 600, {"TMUX=/tmp/tmux-0/default,1,0", "TERM=tmux-256color"}},
     1,
     SentImageKind::kitty,
     "",
     true},
};

// Sixel colours are whole percents, so they come back a step off.
int sixelTolerance(SentImageKind kind) { return kind == SentImageKind::sixel ? 8 : 0; }

void expectShowsRecordedScreen(const PictureCase& c, const RgbPicture& shown, const RgbPicture& recorded) {
  if (c.scale > 0) {
    const RgbPicture expected = wholeScaled(recorded, c.scale);
    ASSERT_EQ(shown.width, expected.width) << c.name;
    ASSERT_EQ(shown.height, expected.height) << c.name;
    // "ab", typed at once with the Enter, in the teletype's first two cells.
    EXPECT_EQ(changedCells(shown, expected, c.scale, sixelTolerance(c.kind)), (std::set<int>{0, 1})) << c.name;
    return;
  }
  const int areaHeight = c.kind == SentImageKind::kitty ? c.terminal.pixelHeight
                                                        : c.terminal.pixelHeight - c.terminal.pixelHeight / c.terminal.rows;
  const double fittingWidth = std::min<double>(c.terminal.pixelWidth, areaHeight * 4.0 / 3.0);
  EXPECT_LE(shown.width, c.terminal.pixelWidth) << c.name;
  EXPECT_LE(shown.height, areaHeight) << c.name;
  EXPECT_EQ(shown.width * 3, shown.height * 4) << c.name << ": " << shown.width << "x" << shown.height;
  if (c.reducedNote.find("sixel pictures of at most") == std::string::npos) {
    EXPECT_GE(shown.width, 0.9 * fittingWidth) << c.name;
  }
  const ChannelDifference difference = channelDifference(shown, boxDownscaled(recorded, shown.width, shown.height));
  EXPECT_LE(difference.mean, 2.5) << c.name;
}

TEST(TerminalPicture, EachKindShowsTheRecordedScreenInTheSizeThatFitsOnePicturePerBurstOfKeys) {
  if (!sixelDecoderInstalled()) {
    GTEST_SKIP() << "sixel2png (libsixel-bin) is not installed";
  }
  const RgbPicture recorded = recordedResultsScreen();
  ASSERT_EQ(recorded.width, 640);
  for (const PictureCase& c : pictureCases) {
    ScratchDirectory directory;
    AnsweringTerminal terminal(onAnsweringTerminal(directory.path(), c.terminal));
    // "ab" typed at once with the Enter, while the program still asks the terminal.
    ASSERT_TRUE(reachResults(terminal, "\rab")) << c.name << ": " << terminal.errorOutput();
    EXPECT_EQ(picturesOnceQuiet(terminal, 1), 1u) << c.name << ": the results and the keys typed with them";
    terminal.sendKeys("cd");
    EXPECT_EQ(picturesOnceQuiet(terminal, 2), 2u) << c.name << ": two keys typed at once";

    const std::vector<SentImage> images = imagesSentIn(terminal.output());
    EXPECT_EQ(images.front().kind, c.kind) << c.name;
    EXPECT_EQ(terminal.output().find("\x1bPtmux;\x1b\x1b_Ga=d") != std::string::npos, c.throughTmux) << c.name;
    // Only a terminal that offers sixel is asked its sixel limit.
    EXPECT_EQ(terminal.output().find("\x1b[?2;4;0S") != std::string::npos, c.kind == SentImageKind::sixel) << c.name;
    std::string error;
    const std::optional<RgbPicture> shown = decodeSentImage(images.front(), error);
    const std::optional<RgbPicture> typedOn = decodeSentImage(images.back(), error);
    ASSERT_TRUE(shown && typedOn) << c.name << ": " << error;
    expectShowsRecordedScreen(c, *shown, recorded);
    if (c.scale > 0) {
      EXPECT_EQ(changedCells(*typedOn, *shown, c.scale), (std::set<int>{2, 3})) << c.name;
    }

    terminal.sendKeys("\r");
    EXPECT_EQ(terminal.waitForExit(), ExitStatus::exitedWith(0)) << c.name << ": " << terminal.errorOutput();
    const std::string& out = terminal.output();
    const std::size_t left = out.rfind("\x1b[?1049l");
    ASSERT_NE(left, std::string::npos) << c.name << ": the alternate screen was never left";
    EXPECT_GT(left, out.rfind(images.back().bytes)) << c.name;
    EXPECT_EQ(e2e::visibleTail(out.substr(left), 80), e2e::visibleTail(textScreenAfterPictures, 80)) << c.name;
    EXPECT_EQ(terminal.settingsAfterExit(), terminal.settingsBeforeStart()) << c.name;
    EXPECT_EQ(terminal.errorOutput(),
              c.reducedNote.empty() ? "" : "mesh3: " + sampleCurrents + "  (" + c.reducedNote + ")\n")
        << c.name;
  }
}

// A paste at the results screen is drawn in one picture, with every key of it.
TEST(TerminalPicture, APasteOf126KeysSendsOnePictureWithAllOfThem) {
  if (!sixelDecoderInstalled()) {
    GTEST_SKIP() << "sixel2png (libsixel-bin) is not installed";
  }
  ScratchDirectory directory;
  AnsweringTerminal terminal(onAnsweringTerminal(directory.path(), {sixelTerminal}));
  ASSERT_TRUE(reachResults(terminal));
  ASSERT_EQ(picturesOnceQuiet(terminal, 1), 1u);
  terminal.sendKeys(std::string(126, 'x'));
  EXPECT_EQ(picturesOnceQuiet(terminal, 2), 2u);
  std::string error;
  const std::optional<RgbPicture> before = sentPicture(terminal.output(), 0, error);
  const std::optional<RgbPicture> after = sentPicture(terminal.output(), 1, error);
  ASSERT_TRUE(before && after) << error;
  // 80 cells of the first row, 46 of the second.
  std::set<int> pasted;
  for (int cell = 0; cell < 126; ++cell) pasted.insert(cell);
  EXPECT_EQ(changedCells(*after, *before, 1), pasted);
  terminal.sendKeys("\r");
  EXPECT_EQ(terminal.waitForExit(), ExitStatus::exitedWith(0));
}

struct NoPictureCase {
  const char* name;
  TerminalAnswering answering;
  std::vector<std::string> arguments;
  std::vector<std::string> environment;
  bool terminalAsked;
  std::string reason;
};

std::string noImages(const std::string& help) {
  return "no X11/Wayland display and the terminal shows no images; " + help + ", or use mesh3-record";
}

TEST(TerminalPicture, WithoutPicturesTheGuardStopsAndStandardErrorGivesWhyWhatHelpsAndTheCurrents) {
  const std::string anyTerminal = "run it in a terminal with sixel or kitty graphics";
  const TerminalAnswering silent{"", false, "", std::chrono::milliseconds(0)};
  const std::string noneReason = "none was asked for (--screen=none or MESH3_SCREEN=none)";
  const NoPictureCase cases[] = {
      {"a terminal without images", plainTerminal, {}, {}, true, noImages(anyTerminal)},
      {"a terminal that answers nothing", silent, {}, {}, true, noImages(anyTerminal)},
      {"--screen=terminal without images", plainTerminal, {"--screen=terminal"}, {}, true,
       "the terminal shows no images; " + anyTerminal + ", or use mesh3-record"},
      {"--screen=none on a sixel terminal", sixelTerminal, {"--screen=none"}, {}, false, noneReason},
      {"MESH3_SCREEN=none on a sixel terminal", sixelTerminal, {}, {"MESH3_SCREEN=none"}, false, noneReason},
      {"TERM=dumb is sent no questions", sixelTerminal, {}, {"TERM=dumb"}, false, noImages(anyTerminal)},
      {"tmux without its passthrough", plainTerminal, {}, {"TMUX=/tmp/tmux-0/default,1,0"}, true,
       noImages("in tmux, turn its passthrough on (set -g allow-passthrough on) and run tmux in a terminal with "
                "sixel or kitty graphics")},
      {"GNU screen", kittyTerminal, {}, {"STY=1234.pts-0.host", "TERM=screen"}, false,
       noImages("GNU screen passes no pictures on: run it outside screen, in a terminal with sixel or kitty "
                "graphics")},
      {"xterm not started as a VT340", plainTerminal, {}, {"XTERM_VERSION=XTerm(379)"}, true,
       noImages("start xterm as a VT340 for sixel pictures (xterm -ti vt340)")},
  };
  for (const NoPictureCase& c : cases) {
    ScratchDirectory directory;
    AnsweringTerminal terminal(onAnsweringTerminal(directory.path(),
                                                   {c.answering, 25, 80, 800, 600, c.environment, c.arguments}));
    ASSERT_TRUE(terminal.waitForOutput("(2) ")) << c.name;
    terminal.sendKeys("2\r");
    ASSERT_TRUE(terminal.waitForOutput(sampleEchoEnd)) << c.name;
    terminal.sendKeys("\r");
    EXPECT_TRUE(terminal.waitForOutput(graphicsGuardLine)) << c.name;
    EXPECT_EQ(terminal.deviceAttributesAskedAt().has_value(), c.terminalAsked) << c.name;
    if (terminal.deviceAttributesAskedAt()) {
      // Asked but never answered: the wait ends at the time-out (200 ms);
      // the bound here only tells that from waiting for ever.
      EXPECT_LT(e2e::Clock::now() - *terminal.deviceAttributesAskedAt(), std::chrono::seconds(2)) << c.name;
    }
    EXPECT_EQ(terminal.waitForExit(), ExitStatus::exitedWith(1)) << c.name;
    EXPECT_EQ(imagesSentIn(terminal.output()).size(), 0u) << c.name;
    EXPECT_EQ(terminal.output().find("\x1b[?1049h"), std::string::npos) << c.name;
    EXPECT_EQ(terminal.errorOutput(),
              "mesh3: no display for the results screen: " + c.reason + "\nmesh3: " + sampleCurrents + "\n")
        << c.name;
    EXPECT_EQ(terminal.settingsAfterExit(), terminal.settingsBeforeStart()) << c.name;
  }
}

TEST(TerminalPicture, CtrlCAtTheResultsDrawsItsMarkAndEndsWith255WithTheTerminalRestored) {
  ScratchDirectory directory;
  AnsweringTerminal terminal(onAnsweringTerminal(directory.path(), {kittyTerminal}));
  ASSERT_TRUE(reachResults(terminal));
  terminal.sendKeys("\x03");
  EXPECT_EQ(terminal.waitForExit(), ExitStatus::exitedWith(255));

  const std::vector<SentImage> images = imagesSentIn(terminal.output());
  ASSERT_EQ(images.size(), 2u) << "the results, then the results with the mark";
  std::string error;
  const std::optional<RgbPicture> before = decodeSentImage(images[0], error);
  const std::optional<RgbPicture> after = decodeSentImage(images[1], error);
  ASSERT_TRUE(before && after) << error;
  // "^C" in the teletype's two 8x16 cells at the top left, nothing else.
  EXPECT_EQ(changedCells(*after, *before, 1), (std::set<int>{0, 1}));
  const std::string& out = terminal.output();
  EXPECT_NE(out.find("\x1b[?1049l", out.rfind(images[1].bytes)), std::string::npos);
  EXPECT_TRUE(out.ends_with("\x1b[0m\x1b[?25h"));
  EXPECT_EQ(terminal.settingsAfterExit(), terminal.settingsBeforeStart());
}

}  // namespace
