// Ctrl-C reported by the operating system (SIGINT) while the program waits on the
// window: the real terminal keyboard, reading a pipe, under the window
// keyboard. The signal must end the wait even though the window's thread
// sits inside SDL, which would retry its own wait.
#include <SDL.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <thread>

#include "platform/process/asynchronous_signals.h"
#include "platform/process/stop_signals.h"
#include "platform/terminal/terminal_keyboard.h"
#include "platform/window/window_keyboard.h"
#include "support/x_server/virtual_desktop.h"

using namespace std::chrono_literals;

using WindowKeyboardSignals = VirtualDesktop;

TEST_F(WindowKeyboardSignals, BreakSignalEndsTheWaitOnTheWindow) {
  startDesktop(1024, 768, DesktopUse::inThisProcess);
  if (IsSkipped()) {
    return;
  }
  int keys[2];
  ASSERT_EQ(pipe(keys), 0);
  {
    const SignalHandlers handlers(SignalHandlers::Set::stopSignals);
    TerminalKeyboard terminal(keys[0], KeySource::pipe, nullptr);
    Framebuffer screen;
    WindowDisplay window;
    ASSERT_TRUE(window.available());
    ASSERT_TRUE(window.enter(screen, {}));
    WindowKeyboard keyboard(window, terminal);
    std::thread breaker([] {
      // Only the key reader may take the signal, as in the program, where
      // every other thread is started with the signals blocked. The block
      // stays to the thread's end: lifting it right after the kill would
      // let this thread take the signal before the woken reader does.
      const sigset_t asynchronous = asynchronousSignals();
      pthread_sigmask(SIG_BLOCK, &asynchronous, nullptr);
      std::this_thread::sleep_for(200ms);
      kill(getpid(), SIGINT);
    });
    const Key key = keyboard.readKey();
    breaker.join();
    EXPECT_EQ(key.kind, KeyKind::interrupted);
    EXPECT_EQ(keyboard.pendingStop(), StopRequest::interruptSignal);
    keyboard.discardPending();
    EXPECT_EQ(keyboard.pendingStop(), StopRequest::none);
    window.leave();
    close(keys[1]);  // the end of input lets the reader thread finish
    EXPECT_EQ(keyboard.readKey().kind, KeyKind::endOfInput);
  }
  close(keys[0]);
}
