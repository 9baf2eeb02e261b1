// The built mesh3 on a pseudo-terminal that answers like a terminal that
// shows pictures (sixel, kitty graphics, iTerm2 images), like one that shows
// none, and like one that answers nothing. The pictures the program sends
// are decoded independently and compared with the screen mesh3-record keeps
// of the same run, at the scale the terminal's size allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/pictures/picture_comparison.h"
#include "support/pictures/terminal_images.h"
#include "support/process/piped_run.h"
#include "support/program/dialogue_texts.h"
#include "support/program/mesh3_program.h"
#include "support/program/windowed_run.h"
#include "support/scratch_directory.h"
#include "support/terminal/answering_terminal.h"

namespace {

using e2e::ExitStatus;

const std::string sixelAttributes = "\x1b[?62;4;22c";  // a VT320-class terminal with sixel
const std::string plainAttributes = "\x1b[?62;22c";    // the same without
// Keys sent before this text has appeared would reach the program ahead of its question, so the
// tests wait for it first.
const std::string modePromptEnd = "(2) ";
using e2e::graphicsGuardLine;
using e2e::sampleCurrents;

// Keys: file mode, the Enter after the echo; at the results screen "ab" is
// typed at once, while the program is still asking the terminal.
const std::string keysToResults = "2\r";
const std::string keysAtResults = "\rab";

// The extra variables come first, so they win over the usual ones.
e2e::LaunchSpec mesh3In(const std::filesystem::path& directory, std::vector<std::string> environment = {}) {
  // The cases with TERM=dumb and TERM=tmux-256color depend on this order: their value has to stand
  // ahead of TERM=xterm-256color in the list.
  environment.insert(environment.end(), {"TERM=xterm-256color", "LANG=C.UTF-8", "PATH=/usr/bin:/bin"});
  return {MESH3_PROGRAM, {}, directory, environment};
}

// The results screen the recorder keeps for the same keys, as it is before
// anything is typed on it.
RgbPicture recordedResultsScreen() {
  ScratchDirectory directory;
  writeSampleCoefficientFile(directory.path());
  const std::filesystem::path keys = directory.path() / "keys";
  // The file holds "2", Enter, Enter, "ab" and a last Enter that leaves the results screen. The
  // stream is a temporary, closed at the end of this statement, so the keys are on disk before the
  // recorder starts. The recorder reads them from there, which is why its standard input is empty.
  std::ofstream(keys, std::ios::binary) << keysToResults << keysAtResults << "\r";
  const std::filesystem::path output = directory.path() / "recorded";
  const e2e::PipedResult run = e2e::runPiped(
      {MESH3_RECORD, {output.string(), keys.string()}, directory.path(), {"PATH=/usr/bin:/bin"}}, "");
  EXPECT_EQ(run.exit, ExitStatus::exitedWith(0)) << run.errorOutput;
  std::vector<std::filesystem::path> screens;
  for (const auto& entry : std::filesystem::directory_iterator(output)) {
    if (entry.path().filename().string().starts_with("screen-")) screens.push_back(entry.path());
  }
  // Directory entries come in no fixed order, so front() is a definite choice only when there is a
  // single match.
  if (screens.size() != 1) {
    ADD_FAILURE() << "the recorder kept " << screens.size() << " results screens, not one";
    return {};
  }
  std::string error;
  const std::optional<RgbPicture> picture = readPngPicture(screens.front().string(), error);
  EXPECT_TRUE(picture) << error;
  // On failure the caller gets an empty picture instead of a stopped test, and has to check the
  // size before comparing anything with it.
  return picture.value_or(RgbPicture{});
}

// One terminal and the picture it must get. The window's size in characters and pixels decides the
// expected scale, and a scale of 0 selects the looser checks in expectShowsRecordedScreen, since a
// shrunken picture has no exact counterpart.
struct PictureCase {
  const char* name;
  TerminalAnswering answering;
  std::vector<std::string> environment;
  int rows, columns, pixelWidth, pixelHeight;
  int scale;  // 0: scaled down
  SentImageKind kind;
  bool throughTmux = false;  // the pictures go inside tmux's passthrough
};

// Uses the attribute strings defined further up, which must stay above these objects because
// initialisation follows their order in the file.
const TerminalAnswering sixelTerminal{sixelAttributes, false, "", std::chrono::milliseconds(20)};
const TerminalAnswering kittyTerminal{plainAttributes, true, "", std::chrono::milliseconds(20)};
// Answers just as a terminal without images does; what sets it apart is the TERM_PROGRAM variable
// in `iterm`, which its cases have to pass as well.
const TerminalAnswering itermTerminal{plainAttributes, false, "", std::chrono::milliseconds(20)};
// The report gives height before width: 1000 by 1400 pixels. Its case sets the window's own pixel
// size to 0x0, so the scale has to come from this answer: 1400/640 and 1000/480 are both just over
// 2, hence 2x.
const TerminalAnswering kittyWithoutWindowPixels{plainAttributes, true, "\x1b[4;1000;1400t",
                                                 std::chrono::milliseconds(20)};
const std::vector<std::string> iterm{"TERM_PROGRAM=iTerm.app"};

// Sixel and iTerm2 pictures leave the last text row free: 600 - 600/25 = 576
// still takes 480, 1000 - 1000/50 = 980 takes 960.
const PictureCase pictureCases[] = {
    {"sixel at 1x", sixelTerminal, {}, 25, 80, 800, 600, 1, SentImageKind::sixel},
    {"sixel at 2x", sixelTerminal, {}, 50, 160, 1600, 1000, 2, SentImageKind::sixel},
    {"sixel scaled down", sixelTerminal, {}, 25, 80, 640, 400, 0, SentImageKind::sixel},
    {"kitty at 1x", kittyTerminal, {}, 25, 80, 800, 600, 1, SentImageKind::kitty},
    {"kitty at 2x", kittyTerminal, {}, 50, 160, 1400, 1000, 2, SentImageKind::kitty},
    {"kitty scaled down", kittyTerminal, {}, 25, 80, 600, 500, 0, SentImageKind::kitty},
    {"kitty sized by CSI 14 t", kittyWithoutWindowPixels, {}, 50, 160, 0, 0, 2, SentImageKind::kitty},
    {"iTerm2 at 1x", itermTerminal, iterm, 25, 80, 800, 600, 1, SentImageKind::iterm},
    {"iTerm2 at 2x", itermTerminal, iterm, 50, 160, 1400, 1000, 2, SentImageKind::iterm},
    {"iTerm2 scaled down", itermTerminal, iterm, 25, 80, 500, 500, 0, SentImageKind::iterm},
    // tmux (TMUX set) passes the query and the pictures on to a kitty outside.
    {"kitty through tmux", kittyTerminal, {"TMUX=/tmp/tmux-0/default,1,0", "TERM=tmux-256color"}, 25, 80, 800, 600, 1,
     SentImageKind::kitty, true},
};

// For a whole scale the recorded screen is enlarged by the same factor and compared pixel by
// pixel, exactly for kitty and iTerm2 and with a tolerance for sixel. For scale 0 the size is
// checked against the window first, then the content on average. A failed ASSERT leaves this
// function but not the test that called it.
void expectShowsRecordedScreen(const PictureCase& c, const RgbPicture& shown, const RgbPicture& recorded) {
  if (c.scale > 0) {
    const RgbPicture expected = wholeScaled(recorded, c.scale);
    ASSERT_EQ(shown.width, expected.width) << c.name;
    ASSERT_EQ(shown.height, expected.height) << c.name;
    if (c.kind == SentImageKind::sixel) {
      // Sixel colours are whole percents.
      EXPECT_LE(channelDifference(shown, expected).largest, 8) << c.name;
    } else {
      EXPECT_TRUE(comparePictures(shown, expected).identical())
          << c.name << ": " << comparePictures(shown, expected).describe(shown, expected);
    }
    return;
  }
  // Sixel in 640x400 pixels with 25 rows has 400 - 16 = 384 left, so the width that fits is
  // min(640, 512) = 512. Kitty uses the full height: in 600x500 the window's width is the limit,
  // and the result is 600.
  const int areaHeight = c.kind == SentImageKind::kitty ? c.pixelHeight : c.pixelHeight - c.pixelHeight / c.rows;
  const double fittingWidth = std::min<double>(c.pixelWidth, areaHeight * 4.0 / 3.0);
  EXPECT_LE(shown.width, c.pixelWidth) << c.name;
  EXPECT_LE(shown.height, areaHeight) << c.name;
  // Multiplied out, so that the 4:3 shape is checked without rounding: 512 * 3 = 384 * 4.
  EXPECT_EQ(shown.width * 3, shown.height * 4) << c.name << ": " << shown.width << "x" << shown.height;
  // Without a lower bound a tiny picture would pass too. For a fitting width of 512 the limit is
  // 460.8, and the exact 4:3 shape makes the smallest accepted width 464.
  EXPECT_GE(shown.width, 0.9 * fittingWidth) << c.name;
  // The recorded screen is reduced to the size that was shown, so both pictures have the same
  // dimensions. The bound is on the mean, because single pixels along edges depend on the filter
  // used for shrinking.
  const ChannelDifference difference = channelDifference(shown, boxDownscaled(recorded, shown.width, shown.height));
  EXPECT_LE(difference.mean, 2.5) << c.name;
}

// "ab" is drawn by the teletype into its first two 8x16 cells, at the top left.
void expectOnlyTheTwoFirstCellsDiffer(const PictureCase& c, const RgbPicture& typedOn, const RgbPicture& before) {
  // Counts the changed pixels so that two equal pictures fail as well. Both pictures must have the
  // same size, as they are read at the same coordinates.
  int differing = 0;
  for (int y = 0; y < before.height; ++y) {
    for (int x = 0; x < before.width; ++x) {
      if (!(typedOn.at(x, y) == before.at(x, y))) {
        ++differing;
        // Two cells of 8 pixels are 16 wide and one cell is 16 high, so a single bound serves both
        // directions; at 2x it is 32.
        EXPECT_TRUE(x < 16 * c.scale && y < 16 * c.scale) << c.name << ": (" << x << ", " << y << ") changed";
        // Stops at the first pixel outside the cells, as a shifted picture would otherwise report
        // a failure for thousands of them.
        if (!(x < 16 * c.scale && y < 16 * c.scale)) return;
      }
    }
  }
  EXPECT_GT(differing, 0) << c.name << ": the typed characters are not on the picture";
}

TEST(TerminalPicture, EachKindShowsTheRecordedScreenAtTheScaleThatFitsWithTheKeysTypedAhead) {
  // Checked once ahead of the loop, so without the decoder the kitty and iTerm2 cases are skipped
  // along with the sixel ones.
  if (!sixelDecoderInstalled()) {
    GTEST_SKIP() << "sixel2png (libsixel-bin) is not installed";
  }
  const RgbPicture recorded = recordedResultsScreen();
  // Stops here if recordedResultsScreen failed and returned an empty picture, before every case is
  // compared with nothing.
  ASSERT_EQ(recorded.width, 640);
  for (const PictureCase& c : pictureCases) {
    ScratchDirectory directory;
    writeSampleCoefficientFile(directory.path());
    AnsweringTerminal terminal({mesh3In(directory.path(), c.environment), c.rows, c.columns, c.pixelWidth,
                                c.pixelHeight, c.answering});
    ASSERT_TRUE(terminal.waitForOutput(modePromptEnd)) << c.name;
    terminal.sendKeys(keysToResults);
    ASSERT_TRUE(terminal.waitForOutput(sampleEchoEnd)) << c.name;
    // The terminal's answers are delayed by 20 ms, so "ab" can be in the input ahead of them. The
    // program has to tell keys from answers and keep both letters for the results screen.
    terminal.sendKeys(keysAtResults);

    // The results, then the results again after each typed character.
    terminal.waitUntil([](const std::string& output) { return imagesSentIn(output).size() >= 3; });
    const std::vector<SentImage> images = imagesSentIn(terminal.output());
    // The outcome of the wait is not looked at, because this exact count catches a missing picture
    // and, with the end of the output in the message, shows how far the run got.
    ASSERT_EQ(images.size(), 3u) << c.name << ": " << terminal.errorOutput() << e2e::visibleTail(terminal.output(), 300);
    EXPECT_EQ(images.front().kind, c.kind) << c.name;
    // Inside tmux's passthrough every ESC of the wrapped sequence is doubled, hence the two before
    // "_Ga=d", kitty's delete command. Comparing with throughTmux also makes the other cases fail
    // if they wrap their pictures.
    EXPECT_EQ(terminal.output().find("\x1bPtmux;\x1b\x1b_Ga=d") != std::string::npos, c.throughTmux) << c.name;
    std::string error;
    const std::optional<RgbPicture> shown = decodeSentImage(images.front(), error);
    const std::optional<RgbPicture> typedOn = decodeSentImage(images.back(), error);
    ASSERT_TRUE(shown && typedOn) << c.name << ": " << error;
    expectShowsRecordedScreen(c, *shown, recorded);
    // A scaled-down picture has no cell borders on whole pixels, so the cell check is left out for
    // it.
    if (c.scale > 0) {
      expectOnlyTheTwoFirstCellsDiffer(c, *typedOn, *shown);
    }

    terminal.sendKeys("\r");
    EXPECT_EQ(terminal.waitForExit(), ExitStatus::exitedWith(0)) << c.name << ": " << terminal.errorOutput();
    const std::string& out = terminal.output();
    // The search starts at the last picture, so leaving the alternate screen earlier in the run
    // does not count.
    EXPECT_NE(out.find("\x1b[?1049l", out.rfind(images.back().bytes)), std::string::npos)
        << c.name << ": the alternate screen was not left after the picture";
    // Colours reset and the cursor shown must be the very last bytes, with nothing written after
    // them.
    EXPECT_TRUE(out.ends_with("\x1b[0m\x1b[?25h")) << c.name;
    EXPECT_EQ(terminal.settingsAfterExit(), terminal.settingsBeforeStart()) << c.name;
    EXPECT_EQ(terminal.errorOutput(), "") << c.name;
  }
}

// One way of ending up without a picture. `terminalAsked` is false where an option, a variable or
// TERM=dumb settles the matter before any question is sent, and `reason` is the part of the error
// message that differs between the cases.
struct NoPictureCase {
  const char* name;
  TerminalAnswering answering;
  std::vector<std::string> arguments;
  std::vector<std::string> environment;
  bool terminalAsked;
  std::string reason;
};

TEST(TerminalPicture, WithoutPicturesTheGuardStopsAndStandardErrorGivesWhyAndTheCurrents) {
  // mesh3In sets no DISPLAY, so the automatic choice falls to the terminal and its message names
  // both. With --screen=terminal the message speaks of the terminal alone.
  const std::string automaticReason =
      "no X11/Wayland display and the terminal shows no images; run it in a terminal with sixel or kitty graphics, "
      "or use mesh3-record";
  const TerminalAnswering silent{"", false, "", std::chrono::milliseconds(0)};
  const TerminalAnswering noPictures{plainAttributes, false, "", std::chrono::milliseconds(20)};
  const std::string noneReason = "none was asked for (--screen=none or MESH3_SCREEN=none)";
  // The cases that turn the screen off use a terminal that could show sixel pictures, so the
  // missing picture is down to the setting and not to the terminal.
  const NoPictureCase cases[] = {
      {"a terminal without images", noPictures, {}, {}, true, automaticReason},
      {"a terminal that answers nothing", silent, {}, {}, true, automaticReason},
      {"--screen=terminal without images", noPictures, {"--screen=terminal"}, {}, true,
       "the terminal shows no images; run it in a terminal with sixel or kitty graphics, or use mesh3-record"},
      {"--screen=none on a sixel terminal", sixelTerminal, {"--screen=none"}, {}, false, noneReason},
      {"MESH3_SCREEN=none on a sixel terminal", sixelTerminal, {}, {"MESH3_SCREEN=none"}, false, noneReason},
      {"TERM=dumb is sent no questions", sixelTerminal, {}, {"TERM=dumb"}, false, automaticReason},
  };
  for (const NoPictureCase& c : cases) {
    ScratchDirectory directory;
    writeSampleCoefficientFile(directory.path());
    e2e::LaunchSpec launch = mesh3In(directory.path(), c.environment);
    launch.arguments = c.arguments;
    AnsweringTerminal terminal({launch, 25, 80, 800, 600, c.answering});
    ASSERT_TRUE(terminal.waitForOutput(modePromptEnd)) << c.name;
    terminal.sendKeys(keysToResults);
    ASSERT_TRUE(terminal.waitForOutput(sampleEchoEnd)) << c.name;
    terminal.sendKeys("\r");
    EXPECT_TRUE(terminal.waitForOutput(graphicsGuardLine)) << c.name;
    // Looked at after the guard line has come, when the program has made its choice and a question
    // would already have been sent.
    EXPECT_EQ(terminal.deviceAttributesAskedAt().has_value(), c.terminalAsked) << c.name;
    if (terminal.deviceAttributesAskedAt()) {
      // Asked but never answered: the wait ends at the time-out (200 ms);
      // the bound here only tells that from waiting for ever.
      EXPECT_LT(e2e::Clock::now() - *terminal.deviceAttributesAskedAt(), std::chrono::seconds(2)) << c.name;
    }
    EXPECT_EQ(terminal.waitForExit(), ExitStatus::exitedWith(1)) << c.name;
    EXPECT_EQ(imagesSentIn(terminal.output()).size(), 0u) << c.name;
    // The guard line belongs on the ordinary text screen, so the alternate screen must not be
    // entered at any point of the run.
    EXPECT_EQ(terminal.output().find("\x1b[?1049h"), std::string::npos) << c.name;
    // The whole text is compared, so a further line of any kind fails too. The second line carries
    // the currents, which could not be drawn.
    EXPECT_EQ(terminal.errorOutput(),
              "mesh3: no display for the results screen: " + c.reason + "\nmesh3: " + sampleCurrents + "\n")
        << c.name;
    EXPECT_EQ(terminal.settingsAfterExit(), terminal.settingsBeforeStart()) << c.name;
  }
}

TEST(TerminalPicture, CtrlCAtTheResultsDrawsItsMarkAndEndsWith255WithTheTerminalRestored) {
  ScratchDirectory directory;
  writeSampleCoefficientFile(directory.path());
  AnsweringTerminal terminal({mesh3In(directory.path()), 25, 80, 800, 600, kittyTerminal});
  ASSERT_TRUE(terminal.waitForOutput(modePromptEnd));
  terminal.sendKeys(keysToResults);
  ASSERT_TRUE(terminal.waitForOutput(sampleEchoEnd));
  terminal.sendKeys("\r");
  // Kitty pictures are sent in chunks, and m=0 marks the last one. Waiting for it means that the
  // first picture is complete before Ctrl-C is typed.
  ASSERT_TRUE(terminal.waitForOutput("m=0"));
  terminal.sendKeys("\x03");
  EXPECT_EQ(terminal.waitForExit(), ExitStatus::exitedWith(255));

  const std::vector<SentImage> images = imagesSentIn(terminal.output());
  ASSERT_EQ(images.size(), 2u) << "the results, then the results with the mark";
  std::string error;
  const std::optional<RgbPicture> before = decodeSentImage(images[0], error);
  const std::optional<RgbPicture> after = decodeSentImage(images[1], error);
  ASSERT_TRUE(before && after) << error;
  const PictureComparison comparison = comparePictures(*after, *before);
  // "^C" in the teletype's two 8x16 cells at the top left, nothing else.
  EXPECT_GT(comparison.mismatchedPixels, 0);
  // 800x600 pixels hold the 640x480 screen once, so the cells have their plain size here: two of 8
  // pixels across, one of 16 down.
  EXPECT_LT(comparison.firstX, 16);
  EXPECT_LT(comparison.firstY, 16);
  const std::string& out = terminal.output();
  // Searched from the picture with the mark onwards, so that this picture is known to have been
  // sent before the alternate screen was left.
  EXPECT_NE(out.find("\x1b[?1049l", out.rfind(images[1].bytes)), std::string::npos);
  EXPECT_TRUE(out.ends_with("\x1b[0m\x1b[?25h"));
  EXPECT_EQ(terminal.settingsAfterExit(), terminal.settingsBeforeStart());
}

}  // namespace
