/*
 * Tests how a run picks its display, with invented facts in place of a real desktop or terminal.
 * The decision cases feed in answers one at a time and compare the whole trail of questions, so a
 * needless question fails a case even when the final choice is right. The other tests cover the
 * message for a missing display, a chosen window that fails on entry, and the settings taken from
 * environment variables.
 */
#include "app/display_choice/display_decision.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "app/display_choice/chosen_display.h"
#include "app/display_choice/display_settings.h"

namespace {

// The steps a decision takes, each fact given as asked, until it settles.
struct Situation {
  bool windowReachable;
  bool terminalShowsImages;
};

std::string stepsFor(ScreenChoice requested, bool remote, Situation situation) {
  // Both answers start unknown and are filled in only when asked for. With automatic, not remote
  // and imagesOnly, the window is looked for and found unreachable, the terminal is asked and says
  // yes, and the trail ends in "terminal".
  DisplayFacts facts{requested, remote, std::nullopt, std::nullopt};
  std::string steps;
  // Two questions and a choice take three turns. The limit makes a decision that keeps repeating a
  // question end as "no decision" instead of looping for ever.
  for (int i = 0; i < 4; ++i) {
    switch (nextDisplayStep(facts)) {
      case DisplayStep::lookForWindow:
        steps += "look for window, ";
        facts.windowReachable = situation.windowReachable;
        break;
      case DisplayStep::askTerminal:
        steps += "ask terminal, ";
        facts.terminalShowsImages = situation.terminalShowsImages;
        break;
      case DisplayStep::useWindow: return steps + "window";
      case DisplayStep::useTerminal: return steps + "terminal";
      case DisplayStep::useNone: return steps + "none";
    }
  }
  return steps + "no decision";
}

TEST(DisplayDecision, WhatIsAskedAndWhatIsChosen) {
  // The first value is the window, the second the terminal's pictures.
  const Situation desktopImages{true, true}, desktopOnly{true, false}, imagesOnly{false, true}, nothing{false, false};
  struct Case {
    const char* name;
    ScreenChoice requested;
    // For automatic this reverses the order of the questions. A requested window is looked for
    // first even when remote is true, and the terminal is not asked.
    bool remote;
    Situation situation;
    std::string steps;
  } cases[] = {
      {"auto on a desktop: the window, the terminal never asked", ScreenChoice::automatic, false, desktopImages,
       "look for window, window"},
      {"auto without DISPLAY, terminal with pictures", ScreenChoice::automatic, false, imagesOnly,
       "look for window, ask terminal, terminal"},
      {"auto without DISPLAY or pictures", ScreenChoice::automatic, false, nothing,
       "look for window, ask terminal, none"},
      {"auto over SSH with a forwarded display: the terminal first", ScreenChoice::automatic, true, desktopImages,
       "ask terminal, terminal"},
      {"auto over SSH, no pictures: the forwarded display", ScreenChoice::automatic, true, desktopOnly,
       "ask terminal, look for window, window"},
      {"auto over SSH, nothing", ScreenChoice::automatic, true, nothing, "ask terminal, look for window, none"},
      {"window asked, reachable", ScreenChoice::window, true, desktopImages, "look for window, window"},
      {"window asked, none reachable", ScreenChoice::window, false, imagesOnly, "look for window, none"},
      {"terminal asked, it shows pictures", ScreenChoice::terminal, false, desktopImages, "ask terminal, terminal"},
      {"terminal asked, it shows none", ScreenChoice::terminal, false, desktopOnly, "ask terminal, none"},
      {"none asked: nothing looked at", ScreenChoice::none, false, desktopImages, "none"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stepsFor(c.requested, c.remote, c.situation), c.steps) << c.name;
  }
}

// The words after "no display for the results screen: ": what kept the
// window away, where the window was looked for, and the terminal only where
// it was asked.
TEST(DisplayDecision, TheReasonNamesWhatKeptTheWindowAway) {
  // Ends the reasons for an automatic choice; the case that asked for a window expects different
  // advice, as a terminal would not meet that request.
  const std::string advice = "; run it in a terminal with sixel or kitty graphics, or use mesh3-record";
  struct Case {
    ScreenChoice requested;
    // nullopt stands for a terminal that was never asked, and the reason must then not mention it.
    // false adds "and the terminal shows no images".
    std::optional<bool> terminalShowsImages;
    // When empty, the reason falls back to the general words about no X11/Wayland display.
    std::string windowTrouble;
    std::string reason;
  } cases[] = {
      {ScreenChoice::automatic, false, "", "no X11/Wayland display and the terminal shows no images" + advice},
      {ScreenChoice::automatic, false, "the X11 display :99 could not be reached",
       "the X11 display :99 could not be reached and the terminal shows no images" + advice},
      {ScreenChoice::automatic, std::nullopt, "the window could not be made", "the window could not be made" + advice},
      {ScreenChoice::window, std::nullopt, "the X11 display :99 could not be reached",
       "the X11 display :99 could not be reached; run it on a desktop, or use mesh3-record"},
  };
  for (const Case& c : cases) {
    // The two fixed false values say that the session is not remote and that no window was
    // reachable.
    const DisplayFacts facts{c.requested, false, false, c.terminalShowsImages};
    EXPECT_EQ(noDisplayReason(facts, c.windowTrouble), c.reason);
  }
}

// A window the decision took but which then fails to open shows nothing, as
// no display does: the run says why and gives the currents all the same.
TEST(ChosenDisplay, AChosenWindowThatFailsToOpenShowedNothing) {
  // Claims to be available but refuses to enter, so the failure comes only after the window has
  // been chosen.
  class FailingWindow final : public GraphicsDisplay {
   public:
    bool available() override { return true; }
    bool enter(const Framebuffer&, const std::array<PaletteColour, 16>&) override { return false; }
    void frameChanged() override {}
    void leave() override {}
  } window;
  ChosenDisplay graphics(DisplaySettings{}, window, nullptr, -1);
  // The steps below mean something only if a display was chosen, hence the ASSERT. showedNothing()
  // is checked before and after enter() to show that the failed entry is what changes it.
  ASSERT_TRUE(graphics.available());
  EXPECT_FALSE(graphics.showedNothing());
  EXPECT_FALSE(graphics.enter(Framebuffer{}, {}));
  EXPECT_TRUE(graphics.showedNothing());
}

TEST(DisplaySettings, RemoteSessionAndTerminalFromTheEnvironment) {
  const auto from = [](std::map<std::string, std::string> variables) {
    // The lookup holds its own copy of the map, so the pointers it returns stay valid only as long
    // as the lookup itself. An unset variable gives null, an empty one gives an empty string.
    return displaySettingsFor(ScreenChoice::automatic, [variables](const char* name) -> const char* {
      const auto found = variables.find(name);
      return found == variables.end() ? nullptr : found->second.c_str();
    });
  };
  EXPECT_FALSE(from({}).remoteSession);
  EXPECT_TRUE(from({{"SSH_CONNECTION", "10.0.0.2 50000 10.0.0.1 22"}}).remoteSession);
  EXPECT_TRUE(from({{"SSH_TTY", "/dev/pts/3"}}).remoteSession);
  // A variable that is set but empty does not count as a remote session.
  EXPECT_FALSE(from({{"SSH_TTY", ""}}).remoteSession);
  const DisplaySettings tmux = from({{"TMUX", "/tmp/tmux-0/default,1,0"}, {"TERM", "tmux-256color"},
                                     {"TERM_PROGRAM", "tmux"}});
  EXPECT_TRUE(tmux.terminal.tmuxSet);
  // TMUX alone must not set the flag that belongs to STY; the last check covers STY by itself.
  EXPECT_FALSE(tmux.terminal.stySet);
  EXPECT_EQ(tmux.terminal.term, "tmux-256color");
  EXPECT_EQ(tmux.terminal.termProgram, "tmux");
  EXPECT_TRUE(from({{"STY", "123.pts-0.host"}}).terminal.stySet);
}

}  // namespace
