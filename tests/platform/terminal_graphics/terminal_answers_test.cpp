/*
 * Feeds raw escape replies of a terminal into TerminalAnswers and checks the decisions built on
 * them. The parsed answers, together with the environment, choose the image route; with the window
 * size they give the text area in pixels. From that area come the part a picture may use and the
 * 4:3 size it is shown at. The functions are called with plain values, so no terminal is needed.
 */
#include "platform/terminal_graphics/terminal_answers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal_graphics/image_route.h"
#include "platform/terminal_graphics/text_area.h"

namespace {

// The replies go one after another into the same object, so the result holds what all of them told
// together.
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
  // Height comes before width in the reply: 4;600;800 is read as 800 wide and 600 high.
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
  // The size reply with a height of 0 counts as no answer, so the area stays unset instead of
  // becoming 800x0.
  EXPECT_EQ(neither.textArea, std::nullopt);
}

TEST(ImageRoute, ChosenFromTheAnswersAndTheEnvironment) {
  const TerminalAnswers sixel = answersTo({"\x1b[?62;4c"});
  const TerminalAnswers kitty = answersTo({"\x1b_Gi=31;OK\x1b\\", "\x1b[?62;4c"});
  const TerminalAnswers plain = answersTo({"\x1b[?62c"});
  // No reply at all differs from plain, which did answer: in the same iTerm environment plain
  // leads to the iterm route and silent to none.
  const TerminalAnswers silent;
  const TerminalEnvironment xterm{"xterm-256color", "", false, false};
  const TerminalEnvironment iterm{"xterm-256color", "iTerm.app", false, false};
  const TerminalEnvironment wezterm{"xterm-256color", "WezTerm", false, false};
  const TerminalEnvironment tmux{"tmux-256color", "iTerm.app", true, false};
  const TerminalEnvironment screen{"screen", "", false, true};
  const TerminalEnvironment screenByTerm{"screen.xterm-256color", "", false, false};
  // The flag in a route is true just for kitty pictures that have to pass through tmux; an empty
  // route means no pictures.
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
  EXPECT_EQ(textAreaOf({24, 80, 1000, 800}, both), (PixelSize{1000, 800}));
  EXPECT_EQ(textAreaOf({24, 80, 0, 0}, both), (PixelSize{900, 700}));
  // With no window pixels and no text area reply, the cell size is multiplied out: 80 columns of
  // 10 make 800, 24 rows of 20 make 480.
  EXPECT_EQ(textAreaOf({24, 80, 0, 0}, cellsOnly), (PixelSize{800, 480}));
  EXPECT_EQ(textAreaOf({24, 80, 0, 0}, TerminalAnswers{}), std::nullopt);
  // Sixel and iTerm2 pictures leave the last row free; kitty takes it all.
  EXPECT_EQ(pictureAreaFor(ImageKind::sixel, {800, 480}, 24), (PixelSize{800, 460}));
  // One row is 480 / 24 = 20 pixels high, so leaving the last one free gives 460.
  EXPECT_EQ(pictureAreaFor(ImageKind::iterm, {800, 480}, 24), (PixelSize{800, 460}));
  EXPECT_EQ(pictureAreaFor(ImageKind::kitty, {800, 480}, 24), (PixelSize{800, 480}));
}

TEST(ShownSize, LargestWholeScaleElseTheLargestFittingFourToThree) {
  struct Case {
    PixelSize area, shown;
  } cases[] = {
      {{640, 480}, {640, 480}},    {{1279, 959}, {640, 480}},   {{1280, 960}, {1280, 960}},
      {{3000, 1000}, {1280, 960}}, {{639, 480}, {636, 477}},    {{800, 300}, {400, 300}},
      {{300, 800}, {300, 225}},    {{2, 2}, {4, 3}},
  };
  for (const Case& c : cases) {
    // 1279x959 just misses the double size and stays at 640x480; 3000x1000 is held to 1280x960 by
    // its height. Below 640x480 the size is a multiple of 4x3: 639 / 4 gives 159, hence 636x477.
    // The smallest result is 4x3, even for an area of 2x2.
    EXPECT_EQ(shownSizeFor(c.area), c.shown) << c.area.width << "x" << c.area.height;
  }
}

}  // namespace
