// Keys typed and pasted on a real terminal (a pseudo-terminal in raw mode)
// and in the window at once, read the way the console reads them: a key,
// then a look at the typed-ahead keys and the stop flags. Every key arrives,
// each side's in its own order, and the terminal keyboard is only ever used
// by the key reader's thread once that runs (`make tsan` runs these under
// ThreadSanitizer, which reports any access from both threads).
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "platform/process/stop_signals.h"
#include "platform/terminal/terminal_keyboard.h"
#include "platform/terminal/terminal_session.h"
#include "platform/window/window_keyboard.h"
#include "support/terminal/pseudo_terminal.h"
#include "support/sdl_events.h"
#include "support/x_server/virtual_desktop.h"

namespace {

using namespace std::chrono_literals;

class TerminalAndWindowKeys : public VirtualDesktop {
 protected:
  void SetUp() override {
    startDesktop(1024, 768, DesktopUse::inThisProcess);
    if (IsSkipped()) {
      return;
    }
    ASSERT_TRUE(window_.available());
    ASSERT_TRUE(window_.enter(screen_, {}));
  }

  PseudoTerminal pty_;
  SignalHandlers signals_{SignalHandlers::Set::stopSignals};
  TerminalSession session_{pty_.slave()};
  TerminalKeyboard terminal_{pty_.slave(), KeySource::terminal, &session_};
  Framebuffer screen_;
  WindowDisplay window_;
};

TEST_F(TerminalAndWindowKeys, TypedAndPastedKeysOfBothArriveInOrder) {
  // Forty keys typed one by one, then a paste of 16 KB (far more than the
  // type-ahead the program keeps, and than the terminal holds), then Enter.
  std::string typed;
  for (int i = 0; i < 40; ++i) {
    typed += static_cast<char>('0' + i % 10);
  }
  const std::string pasted(16 * 1024, 'p');
  std::thread typist([&] {
    for (const char key : typed) {
      pty_.type(std::string(1, key));
      std::this_thread::sleep_for(5ms);
    }
    pty_.type(pasted + "\r");
  });

  WindowKeyboard keyboard(window_, terminal_);
  std::string fromTerminal;
  int windowKeysPushed = 0;
  int windowKeysRead = 0;
  for (;;) {
    // Typed in the window one by one, and now and then pasted, many at once.
    if (fromTerminal.size() % 1000 == 0 && windowKeysPushed < 400) {
      const bool paste = windowKeysPushed % 3 == 0;
      pushText(paste ? "wwwwwwwwwwwwwwww" : "w");
      windowKeysPushed += paste ? 16 : 1;
    }
    const Key key = keyboard.readKey();
    keyboard.takeInTypedKeys();
    ASSERT_EQ(keyboard.pendingStop(), StopRequest::none);
    ASSERT_EQ(key.kind, KeyKind::character);
    if (key.code == 'w') {
      ++windowKeysRead;
    } else if (key.code == '\r') {
      break;
    } else {
      fromTerminal += static_cast<char>(key.code);
    }
  }
  typist.join();
  pushText("z");
  for (Key key = keyboard.readKey(); key.code != 'z'; key = keyboard.readKey()) {
    ASSERT_EQ(key.code, 'w');
    ++windowKeysRead;
  }
  EXPECT_EQ(fromTerminal.size(), typed.size() + pasted.size());
  EXPECT_TRUE(fromTerminal == typed + pasted) << "the terminal's keys came out of order or changed";
  EXPECT_EQ(windowKeysRead, windowKeysPushed);
}

// The reader waits inside the terminal keyboard when the window keyboard goes
// away; it must be gone before the terminal keyboard is, and a key typed
// afterwards is still there for the next reader.
TEST_F(TerminalAndWindowKeys, TheReaderEndsWithItsKeyboardWhileWaitingOnTheTerminal) {
  {
    WindowKeyboard keyboard(window_, terminal_);
    pushText("a");
    EXPECT_EQ(keyboard.readKey().code, 'a');  // a terminal read is now under way
    std::this_thread::sleep_for(50ms);
  }
  pty_.type("b");
  window_.leave();
  WindowKeyboard again(window_, terminal_);
  EXPECT_EQ(again.readKey().code, 'b');
}

}  // namespace
