/*
 * Checks how terminal replies become facts, and how those facts decide the way a picture is shown.
 * Reply strings are folded into a TerminalAnswers, which the later tests combine with environment
 * values or a window size to choose an image route, a text area, a cell size and a picture form.
 * The last tests cover the end of that path, where a 16-colour screen is scaled and its palette
 * kept or cut down. Everything runs on literal strings and numbers, so no terminal is needed.
 */
#include "platform/terminal_graphics/terminal_answers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/terminal_graphics/image_route.h"
#include "platform/terminal_graphics/picture_form.h"
#include "platform/terminal_graphics/text_area.h"

namespace {

// Feeds the replies in order into one TerminalAnswers, so facts from separate replies add up as
// they would over a real exchange. An empty field in the result means that none of the given
// replies supplied it.
TerminalAnswers answersTo(const std::vector<std::string>& replies) {
  TerminalAnswers answers;
  for (const std::string& reply : replies) {
    takeReply(answers, reply);
  }
  return answers;
}

TEST(TerminalAnswers, RepliesAreReadForSixelSizesAndKitty) {
  const TerminalAnswers xterm = answersTo({"\x1b[4;600;800t", "\x1b[6;15;9t", "\x1b[?63;1;2;4;6;9;15;16;22;28c"});
  EXPECT_TRUE(xterm.deviceAttributes);
  EXPECT_TRUE(xterm.sixel);
  EXPECT_FALSE(xterm.kittyGraphics);
  // Replies ending in t give height before width: 4;600;800 is 800 wide and 600 high, and 6;15;9
  // is a cell 9 wide and 15 high. Swapping the two would still parse, so the test uses unequal
  // sides.
  EXPECT_EQ(xterm.textArea, (PixelSize{800, 600}));
  EXPECT_EQ(xterm.cell, (PixelSize{9, 15}));

  const TerminalAnswers kitty = answersTo({"\x1b_Gi=31;OK\x1b\\", "\x1b[?62;c"});
  EXPECT_TRUE(kitty.kittyGraphics);
  EXPECT_FALSE(kitty.sixel);

  // 14 or 40 are not 4; an error text is not OK; a query of another id is not ours.
  const TerminalAnswers neither = answersTo({"\x1b[?62;14;40c", "\x1b_Gi=31;ENOTSUPPORTED\x1b\\", "\x1b_Gi=7;OK\x1b\\",
                                             "\x1b[4;0;800t"});
  EXPECT_TRUE(neither.deviceAttributes);
  EXPECT_FALSE(neither.sixel);
  EXPECT_FALSE(neither.kittyGraphics);
  EXPECT_EQ(neither.textArea, std::nullopt);

  const TerminalAnswers vt340 = answersTo({"\x1b[?2;0;1000;988S", "\x1b[?1;0;1024S"});
  // Replies ending in S put the width first, unlike those ending in t. Their first number selects
  // the item, 2 for the sixel geometry and 1 for the colour registers, and the second must be 0
  // for the values to count.
  EXPECT_EQ(vt340.sixelGeometry, (PixelSize{1000, 988}));
  EXPECT_EQ(vt340.colourRegisters, 1024);
  EXPECT_TRUE(answersTo({"\x1b[0n"}).deviceStatus);
  // A failure status is no answer.
  EXPECT_EQ(answersTo({"\x1b[?2;3;0S", "\x1b[?1;3;0S"}).sixelGeometry, std::nullopt);
}

// No screen is larger than 16384 pixels either way: a size beyond, or none
// at all, is no answer, whatever number it is written as.
TEST(TerminalAnswers, SizesNoScreenHasAreNoAnswer) {
  // The list covers a size over the limit, a zero, a negative number, a number too long for the
  // usual integer types, and a reply with its width missing. Each must leave the field empty
  // rather than hold a clamped or wrapped value.
  for (const char* reply : {"\x1b[4;65535;65535t", "\x1b[4;480;0t", "\x1b[4;-480;640t", "\x1b[4;480;30000000t",
                            "\x1b[4;480;99999999999999999999999t", "\x1b[4;480t"}) {
    EXPECT_EQ(answersTo({reply}).textArea, std::nullopt) << reply;
  }
  EXPECT_EQ(answersTo({"\x1b[6;30000000;30000000t"}).cell, std::nullopt);
  EXPECT_EQ(answersTo({"\x1b[?2;0;65535;65535S"}).sixelGeometry, std::nullopt);
  // A single colour register cannot make a picture, so this count is dropped although the status
  // is 0.
  EXPECT_EQ(answersTo({"\x1b[?1;0;1S"}).colourRegisters, std::nullopt);
  // The limit itself is still accepted, which pins the comparison at 16384 inclusive.
  EXPECT_EQ(answersTo({"\x1b[4;16384;16384t"}).textArea, (PixelSize{16384, 16384}));
}

TEST(ImageRoute, ChosenFromTheAnswersAndTheEnvironment) {
  const TerminalAnswers sixel = answersTo({"\x1b[?62;4c"});
  const TerminalAnswers kitty = answersTo({"\x1b_Gi=31;OK\x1b\\", "\x1b[?62;4c"});
  const TerminalAnswers plain = answersTo({"\x1b[?62c"});
  // Unlike plain, which reports its device attributes but no picture support, silent has had no
  // reply at all. The iTerm2 rows below depend on this: TERM_PROGRAM selects a route only when the
  // terminal has answered something.
  const TerminalAnswers silent;
  const TerminalEnvironment xterm{"xterm-256color", "", false, false};
  const TerminalEnvironment iterm{"xterm-256color", "iTerm.app", false, false};
  const TerminalEnvironment wezterm{"xterm-256color", "WezTerm", false, false};
  // TERM_PROGRAM still names iTerm2 here while the tmux flag is set, so the cases can show that
  // tmux takes precedence over it.
  const TerminalEnvironment tmux{"tmux-256color", "iTerm.app", true, false};
  const TerminalEnvironment screen{"screen", "", false, true};
  const TerminalEnvironment screenByTerm{"screen.xterm-256color", "", false, false};
  // An empty route means no pictures. The flag in a route is true only where kitty data has to be
  // passed through tmux; sixel under tmux is drawn by tmux itself and keeps it false.
  struct Case {
    const char* name;
    TerminalEnvironment environment;
    TerminalAnswers answers;
    ImageRoute route;
  } cases[] = {
      {"sixel terminal", xterm, sixel, {ImageKind::sixel, false}},
      {"kitty wins over sixel", xterm, kitty, {ImageKind::kitty, false}},
      {"no pictures", xterm, plain, {}},
      {"iTerm2 by TERM_PROGRAM", iterm, plain, {ImageKind::iterm, false}},
      {"WezTerm by TERM_PROGRAM", wezterm, sixel, {ImageKind::iterm, false}},
      {"iTerm2 that answers nothing", iterm, silent, {}},
      {"tmux passes kitty through", tmux, kitty, {ImageKind::kitty, true}},
      {"tmux's own sixel, TERM_PROGRAM not trusted", tmux, sixel, {ImageKind::sixel, false}},
      {"tmux without either", tmux, plain, {}},
      {"screen never", screen, kitty, {}},
      {"screen known by TERM", screenByTerm, sixel, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chooseImageRoute(c.environment, c.answers), c.route) << c.name;
  }
}

TEST(TextArea, WindowPixelsThenTheTextAreaAnswerThenCellsTimesRowsAndColumns) {
  const TerminalAnswers both = answersTo({"\x1b[4;700;900t", "\x1b[6;20;10t"});
  const TerminalAnswers cellsOnly = answersTo({"\x1b[6;20;10t"});
  // WindowSize lists rows, columns, pixel width and pixel height. Pixels from the window win over
  // the 900x700 answer; without either, 80 columns of 10 and 24 rows of 20 give 800x480.
  EXPECT_EQ(textAreaOf({24, 80, 1000, 800}, both), (PixelSize{1000, 800}));
  EXPECT_EQ(textAreaOf({24, 80, 0, 0}, both), (PixelSize{900, 700}));
  EXPECT_EQ(textAreaOf({24, 80, 0, 0}, cellsOnly), (PixelSize{800, 480}));
  EXPECT_EQ(textAreaOf({24, 80, 0, 0}, TerminalAnswers{}), std::nullopt);
  // Window pixels no screen has are no size; cells so large that the text
  // area would overflow neither.
  EXPECT_EQ(textAreaOf({24, 80, 65535, 65535}, both), (PixelSize{900, 700}));
  TerminalAnswers hugeCells;
  hugeCells.cell = PixelSize{16384, 16384};
  // 80 columns of 16384 pixels would be 1310720 wide, far beyond the largest accepted size.
  EXPECT_EQ(textAreaOf({24, 80, 0, 0}, hugeCells), std::nullopt);
  // Cells: from the window, the answer, the text area answered.
  EXPECT_EQ(cellSizeOf({24, 80, 484, 316}, both), (PixelSize{6, 13}));
  // The answered cell wins over dividing the answered text area, which would give 11x29. Divisions
  // round down, as in 484 / 80 = 6 above.
  EXPECT_EQ(cellSizeOf({24, 80, 0, 0}, both), (PixelSize{10, 20}));
  EXPECT_EQ(cellSizeOf({20, 90, 0, 0}, answersTo({"\x1b[4;700;900t"})), (PixelSize{10, 35}));
  // A text area answered for 24x80 follows the window to 48x160.
  EXPECT_EQ(answersForWindow(both, {24, 80, 0, 0}, {48, 160, 0, 0}).textArea, (PixelSize{1800, 1400}));
  // Sixel and iTerm2 pictures leave the last row free; kitty takes it all.
  EXPECT_EQ(pictureAreaFor(ImageKind::sixel, {800, 480}, 24), (PixelSize{800, 460}));
  // One row is 480 / 24 = 20 pixels, so 460 remain.
  EXPECT_EQ(pictureAreaFor(ImageKind::iterm, {800, 480}, 24), (PixelSize{800, 460}));
  EXPECT_EQ(pictureAreaFor(ImageKind::kitty, {800, 480}, 24), (PixelSize{800, 480}));
}

// The picture grows in whole multiples of 640x480 where it can. A 1296x988 window holds it twice,
// but a sixel limit of 1000 pixels across holds it once. Under the 4096 cap six times fits,
// 3840x2880, while seven would be 4480 wide.
TEST(PictureForm, TheAreaWithinTheSixelLimitAndNeverLargerThan4096) {
  TerminalAnswers xterm = answersTo({"\x1b[?2;0;1000;988S", "\x1b[?1;0;1024S"});
  TerminalAnswers kitty;
  struct Case {
    const char* name;
    ImageKind kind;
    WindowSize window;
    // The cases refer to the answers above instead of copying them, so xterm may be changed only
    // after the loop has used them.
    const TerminalAnswers& answers;
    PictureForm form;
  } cases[] = {
      {"sixel limited to 1000x988", ImageKind::sixel, {76, 216, 1296, 988}, xterm, {{640, 480}, 256}},
      {"the limit is sixel's alone", ImageKind::kitty, {76, 216, 1296, 988}, xterm, {{1280, 960}, 256}},
      {"no size in pixels: the screen once", ImageKind::sixel, {25, 80, 0, 0}, kitty, {{640, 480}, 256}},
      {"never above 4096x4096", ImageKind::kitty, {300, 900, 16000, 12000}, kitty, {{3840, 2880}, 256}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pictureFormFor(c.kind, c.window, c.answers), c.form) << c.name;
  }
  xterm.colourRegisters = 8;
  // Fewer registers than 256 lower the colour count, while the 1024 above did not raise it.
  EXPECT_EQ(pictureFormFor(ImageKind::sixel, {76, 216, 1296, 988}, xterm).mostColours, 8);
}

TEST(PictureForm, AReducedPictureSaysWhatWouldShowItWhole) {
  const TerminalAnswers none;
  const TerminalAnswers limited = answersTo({"\x1b[?2;0;600;450S"});
  const TerminalAnswers areaOnly = answersTo({"\x1b[4;400;600t"});
  EXPECT_EQ(reducedPictureNote(ImageKind::sixel, {25, 80, 800, 600}, none), "");
  // The cell is 6x13, so sixel keeps 316 - 13 = 303 rows of pixels and a 4:3 width of 404. Full
  // size needs 640 / 6, rounded up to 107 columns, and 480 / 13, rounded up to 37 rows, plus the
  // free one.
  EXPECT_EQ(reducedPictureNote(ImageKind::sixel, {24, 80, 484, 316}, none),
            "shown reduced to 404x303: a terminal of at least 107x38 characters shows the results screen at full size");
  EXPECT_EQ(reducedPictureNote(ImageKind::kitty, {24, 80, 484, 316}, none),
            "shown reduced to 420x315: a terminal of at least 107x37 characters shows the results screen at full size");
  EXPECT_EQ(reducedPictureNote(ImageKind::sixel, {50, 160, 1600, 1000}, limited),
            "shown reduced to 600x450: the terminal shows sixel pictures of at most 600x450 pixels");
  // With no rows or columns the cell size is unknown, so the note cannot name a size in
  // characters. The height of 400 drops to 399, a multiple of 3, which gives 532 across.
  EXPECT_EQ(reducedPictureNote(ImageKind::kitty, {0, 0, 0, 0}, areaOnly),
            "shown reduced to 532x399: a larger terminal shows the results screen at full size");
}

TEST(ShownPicture, AWholeScaleKeepsThePaletteUnlessTheTerminalHasFewerColours) {
  Framebuffer screen;
  for (int y = 0; y < screenHeight; ++y) {
    for (int x = 0; x < screenWidth; ++x) {
      // Vertical stripes 40 pixels wide put all 16 colours into 640 pixels, and the mask keeps the
      // index inside the palette.
      screen.set(x, y, static_cast<std::uint8_t>((x / 40) & 0x0F));
    }
  }
  std::array<PaletteColour, 16> palette{};
  for (int i = 0; i < 16; ++i) {
    palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i * 16), 0, 0};
  }
  const ShownPicture crisp = showScreen(screen, palette, {1280, 960}, 256);
  EXPECT_EQ(crisp.colours.size(), 16u);
  EXPECT_EQ(crisp.indices[static_cast<std::size_t>(1280 * 5 + 100)], 1);  // screen x 50: colour 1
  // The scale is whole here too, so only the limit of 4 colours forces the palette to shrink.
  const ShownPicture few = showScreen(screen, palette, {640, 480}, 4);
  EXPECT_EQ(few.colours.size(), 4u);
  EXPECT_EQ(few.indices.size(), 640u * 480u);
}

// At 1279x959 one pixel is missing for double size, so the scale stays at one. Below 640x480 both
// sides come from a common unit: 639 / 4 gives 159, hence 636x477. An area of 2x2 still yields
// 4x3, the smallest such size, although it does not fit.
TEST(ShownSize, LargestWholeScaleElseTheLargestFittingFourToThree) {
  struct Case {
    PixelSize area, shown;
  } cases[] = {
      {{640, 480}, {640, 480}},    {{1279, 959}, {640, 480}},   {{1280, 960}, {1280, 960}},
      {{3000, 1000}, {1280, 960}}, {{639, 480}, {636, 477}},    {{800, 300}, {400, 300}},
      {{300, 800}, {300, 225}},    {{2, 2}, {4, 3}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shownSizeFor(c.area), c.shown) << c.area.width << "x" << c.area.height;
  }
}

}  // namespace
