/*
 * Reads keys through a window keyboard that has two sources: SDL events pushed for the window, and
 * a gated terminal keyboard on which the test types. The tests check how the two are merged while
 * the window is open, how stop requests of both sides combine, and what remains once the window
 * has been left or its server has died. In each test the window is opened before the keyboard is
 * built on it.
 */
#include "platform/window/window_keyboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <thread>

#include "support/gated_keyboard.h"
#include "support/sdl_events.h"
#include "support/x_server/virtual_desktop.h"

namespace {

using namespace std::chrono_literals;

// No test here looks at the picture, so the palette's entries are left at their defaults.
constexpr std::array<PaletteColour, 16> greys{};

// This clock adds up the processor time of all threads in the process, so a background thread that
// polled would show up as well as the waiting one.
double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Each test makes its WindowKeyboard as a local object, so it is gone before the window and the
// terminal it refers to. Members are destroyed in reverse order, the window first, and the base
// class with the server after them.
class WindowKeyboardTest : public VirtualDesktop {
 protected:
  void SetUp() override { startDesktop(1024, 768, DesktopUse::inThisProcess); }
  void openWindow() {
    ASSERT_TRUE(window_.available());
    ASSERT_TRUE(window_.enter(screen_, greys));
  }
  // Types a key on the terminal once the window keyboard is waiting.
  std::thread typeOnTerminalLater(Key key) {
    // The key is captured by value because the thread outlives this call; the caller must join it.
    return std::thread([this, key] {
      while (terminal_.readsStarted() == 0) {
        std::this_thread::sleep_for(5ms);
      }
      // Counted from the start of the terminal read, so that the key arrives in the middle of the
      // wait and not before it.
      std::this_thread::sleep_for(300ms);
      terminal_.type(key);
    });
  }

  Framebuffer screen_;
  GatedKeyboard terminal_;
  WindowDisplay window_;
};

}  // namespace

TEST_F(WindowKeyboardTest, TakesTypedTextAndControlKeysFromTheWindow) {
  openWindow();
  WindowKeyboard keyboard(window_, terminal_);
  // The two bytes D0 96 are one Cyrillic letter in UTF-8 and must come out as the single key 86h.
  // The text and the key presses after it travel as different kinds of SDL event, yet their order
  // has to be kept.
  pushText("2\xD0\x96");
  pushKeyDown(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
  pushKeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN);
  for (const std::uint8_t expected : {std::uint8_t{'2'}, std::uint8_t{0x86}, std::uint8_t{0x08}, std::uint8_t{0x0D}}) {
    const Key key = keyboard.readKey();
    EXPECT_EQ(key.kind, KeyKind::character);
    EXPECT_EQ(key.code, expected);
  }
}

TEST_F(WindowKeyboardTest, ClosingTheWindowCountsAsEnter) {
  openWindow();
  WindowKeyboard keyboard(window_, terminal_);
  pushWindowClose(window_.windowId());
  const Key key = keyboard.readKey();
  EXPECT_EQ(key.kind, KeyKind::character);
  EXPECT_EQ(key.code, 0x0D);
}

TEST_F(WindowKeyboardTest, TakesATerminalKeyWhileWaitingOnTheWindowWithoutUsingTheProcessor) {
#ifdef __SANITIZE_THREAD__
  GTEST_SKIP() << "ThreadSanitizer's own thread spends processor time in the process";
#endif
  openWindow();
  WindowKeyboard keyboard(window_, terminal_);
  std::thread typist = typeOnTerminalLater({KeyKind::character, '7'});
  const double cpuBefore = processCpuSeconds();
  const auto wallBefore = std::chrono::steady_clock::now();
  const Key key = keyboard.readKey();
  const double cpuUsed = processCpuSeconds() - cpuBefore;
  const auto waited = std::chrono::steady_clock::now() - wallBefore;
  typist.join();
  EXPECT_EQ(key.kind, KeyKind::character);
  EXPECT_EQ(key.code, '7');
  // Slightly less than the typist's 300 ms, because the clock is started after the typist thread.
  EXPECT_GE(waited, 250ms);
  // A wait that polled would spend most of the 300 ms; a sleeping one spends
  // next to nothing (the typist thread's sleeps cost nothing either).
  EXPECT_LT(cpuUsed, 0.05) << "over " << std::chrono::duration<double>(waited).count() << " s";
}

TEST_F(WindowKeyboardTest, BreakKeyInTheWindowIsAStopRequestUntilDiscardedAndTerminationWins) {
  openWindow();
  WindowKeyboard keyboard(window_, terminal_);
  pushText("x");
  pushKeyDown(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL);
  // The break was queued behind this letter and does not overtake it. Reading it afterwards as an
  // interrupted key does not use up the stop request, which stays until the discard.
  EXPECT_EQ(keyboard.readKey().code, 'x');
  EXPECT_EQ(keyboard.readKey().kind, KeyKind::interrupted);
  EXPECT_EQ(keyboard.pendingStop(), StopRequest::breakKey);
  terminal_.stop_ = StopRequest::terminate;
  EXPECT_EQ(keyboard.pendingStop(), StopRequest::terminate);
  // Cleared by hand, so that the last check depends only on the window's own break having been
  // discarded.
  terminal_.stop_ = StopRequest::none;
  keyboard.discardPending();
  EXPECT_EQ(keyboard.pendingStop(), StopRequest::none);
}

TEST_F(WindowKeyboardTest, ReadsTheTerminalInOrderOnceTheWindowIsGone) {
  openWindow();
  WindowKeyboard keyboard(window_, terminal_);
  pushText("a");
  EXPECT_EQ(keyboard.readKey().code, 'a');  // the terminal read now under way stays outstanding
  window_.leave();
  // This key completes the read that was begun while the window was still open; were that read
  // dropped or doubled, the order below would break.
  terminal_.type({KeyKind::character, 'b'});
  terminal_.type({KeyKind::endOfInput, 0});
  EXPECT_EQ(keyboard.readKey().code, 'b');
  EXPECT_EQ(keyboard.readKey().kind, KeyKind::endOfInput);
  // The end was typed only once, so the keyboard has to remember it and repeat it instead of
  // waiting again.
  EXPECT_EQ(keyboard.readKey().kind, KeyKind::endOfInput);
}

TEST_F(WindowKeyboardTest, TheEndOfTheTerminalsInputEndsTheWaitOnTheWindow) {
  openWindow();
  WindowKeyboard keyboard(window_, terminal_);
  terminal_.type({KeyKind::endOfInput, 0});
  EXPECT_EQ(keyboard.readKey().kind, KeyKind::endOfInput);
  EXPECT_EQ(keyboard.readKey().kind, KeyKind::endOfInput);
  window_.leave();
  EXPECT_EQ(keyboard.readKey().kind, KeyKind::endOfInput);
}

// A lost display leaves SDL's state abandoned for the rest of the process,
// so the scenario runs in a process of its own.
TEST_F(WindowKeyboardTest, ReportsTheDisplayLostWhenTheServerGoesAway) {
  // In this style the child process runs the test program anew up to this statement instead of
  // going on from a fork, so it has a desktop and server of its own to kill.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child exits with 0 only if the key, displayLost() and available() all report the loss, and
  // with 3 otherwise. It leaves through _Exit, which runs no destructors or exit handlers.
  EXPECT_EXIT(
      {
        openWindow();
        WindowKeyboard keyboard(window_, terminal_);
        std::thread killer([this] {
          // Gives readKey() time to be waiting on the window when the server dies.
          std::this_thread::sleep_for(200ms);
          server_->kill();
        });
        const Key key = keyboard.readKey();
        killer.join();
        const bool lostSeen = key.kind == KeyKind::displayLost && window_.displayLost() && !window_.available();
        window_.leave();
        std::_Exit(lostSeen ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}
