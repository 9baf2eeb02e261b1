// The picture in the terminal follows what happens to the terminal while it
// shows: a window that grows or shrinks gets the picture again at the size
// that fits, once the size has settled; a stop from outside gives the shell
// its own screen back and the continue brings the picture back; a fatal
// signal leaves the alternate screen too.
#include <gtest/gtest.h>
#include <signal.h>

#include <thread>

#include "e2e/terminal_graphics/picture_run.h"
#include "support/pictures/terminal_images.h"
#include "support/program/mesh3_program.h"
#include "support/scratch_directory.h"

namespace {

using e2e::ExitStatus;

constexpr std::string_view toTextScreen = "\x1b[?1049l\x1b[?25h";
constexpr std::string_view toAlternateScreen = "\x1b[?1049h";

struct WindowStep {
  int rows, columns, pixelWidth, pixelHeight;
};

struct ResizeCase {
  const char* name;
  PictureTerminal terminal;
  std::vector<WindowStep> steps;  // one after the other, quickly, as a drag does
  int widthAfter;
};

TEST(PictureFollows, AResizedWindowGetsOnePictureAtTheSizeThatFitsItOnceSettled) {
  if (!sixelDecoderInstalled()) {
    GTEST_SKIP() << "sixel2png (libsixel-bin) is not installed";
  }
  const ResizeCase cases[] = {
      {"sixel grown from 1x to 2x", {sixelTerminal}, {{30, 100, 1000, 750}, {40, 130, 1300, 900}, {50, 160, 1600, 1000}},
       1280},
      {"kitty shrunk from 2x to 1x", {kittyTerminal, 50, 160, 1400, 1000}, {{40, 120, 1000, 800}, {25, 80, 800, 600}},
       640},
  };
  for (const ResizeCase& c : cases) {
    ScratchDirectory directory;
    AnsweringTerminal terminal(onAnsweringTerminal(directory.path(), c.terminal));
    ASSERT_TRUE(reachResults(terminal)) << c.name;
    ASSERT_EQ(picturesOnceQuiet(terminal, 1), 1u) << c.name;
    for (const WindowStep& step : c.steps) {
      terminal.child().resize(step.rows, step.columns, step.pixelWidth, step.pixelHeight);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(picturesOnceQuiet(terminal, 2), 2u) << c.name << ": one picture for the settled size";
    terminal.sendKeys("a");
    EXPECT_EQ(picturesOnceQuiet(terminal, 3), 3u) << c.name;
    for (const std::size_t index : {1u, 2u}) {
      std::string error;
      const std::optional<RgbPicture> picture = sentPicture(terminal.output(), index, error);
      ASSERT_TRUE(picture) << c.name << ": " << error;
      EXPECT_EQ(picture->width, c.widthAfter) << c.name << ", picture " << index;
    }
    // The old picture is cleared away before the new one.
    const std::vector<SentImage> images = imagesSentIn(terminal.output());
    const std::string& out = terminal.output();
    const std::size_t between = out.find(images[0].bytes) + images[0].bytes.size();
    EXPECT_NE(out.substr(between, out.find(images[1].bytes) - between).find("\x1b[2J"), std::string::npos) << c.name;
    terminal.sendKeys("\r");
    EXPECT_EQ(terminal.waitForExit(), ExitStatus::exitedWith(0)) << c.name;
  }
}

TEST(PictureFollows, AStopFromOutsideGivesTheShellItsScreenAndTheContinueShowsThePictureAgain) {
  ScratchDirectory directory;
  AnsweringTerminal terminal(onAnsweringTerminal(directory.path(), {kittyTerminal}));
  ASSERT_TRUE(reachResults(terminal));
  ASSERT_EQ(picturesOnceQuiet(terminal, 1), 1u);
  const std::size_t beforeStop = terminal.output().size();
  terminal.child().sendSignal(SIGTSTP);
  ASSERT_TRUE(terminal.child().waitForStop(e2e::defaultTimeout));
  terminal.waitForOutput("\x1b[0m\x1b[?25h", std::chrono::milliseconds(500));
  const std::string whileStopped = terminal.output().substr(beforeStop);
  // The alternate screen left first, then the colours reset.
  EXPECT_EQ(whileStopped, std::string(toTextScreen) + "\x1b[0m\x1b[?25h") << e2e::visibleTail(whileStopped, 80);
  EXPECT_EQ(terminal.child().settingsNow(), terminal.settingsBeforeStart());

  terminal.child().sendSignal(SIGCONT);
  EXPECT_EQ(picturesOnceQuiet(terminal, 2), 2u);
  const std::string afterContinue = terminal.output().substr(beforeStop + whileStopped.size());
  // The text screen's colours taken again, the alternate screen entered, the picture drawn.
  EXPECT_LT(afterContinue.find(toAlternateScreen), afterContinue.find("\x1b_Ga=T")) << e2e::visibleTail(afterContinue, 80);
  terminal.sendKeys("\r");
  EXPECT_EQ(terminal.waitForExit(), ExitStatus::exitedWith(0));
  EXPECT_EQ(terminal.settingsAfterExit(), terminal.settingsBeforeStart());
}

TEST(PictureFollows, AFatalSignalLeavesTheAlternateScreenAndRestoresTheTerminal) {
  for (const int signal : {SIGQUIT, SIGSEGV, SIGABRT, SIGUSR1}) {
    ScratchDirectory directory;
    AnsweringTerminal terminal(onAnsweringTerminal(directory.path(), {sixelTerminal}));
    ASSERT_TRUE(reachResults(terminal)) << strsignal(signal);
    ASSERT_EQ(picturesOnceQuiet(terminal, 1), 1u) << strsignal(signal);
    const std::size_t shown = terminal.output().size();
    terminal.child().sendSignal(signal);
    EXPECT_EQ(terminal.waitForExit(), ExitStatus::killedBy(signal)) << strsignal(signal);
    EXPECT_EQ(terminal.output().substr(shown), std::string(toTextScreen) + "\x1b[0m\x1b[?25h") << strsignal(signal);
    EXPECT_EQ(terminal.settingsAfterExit(), terminal.settingsBeforeStart()) << strsignal(signal);
  }
}

}  // namespace
