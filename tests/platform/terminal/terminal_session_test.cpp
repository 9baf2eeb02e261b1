#include "platform/terminal/terminal_session.h"

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/terminal/terminal_keyboard.h"
#include "platform/terminal/terminal_platform.h"
#include "support/terminal/pseudo_terminal.h"

namespace {

TEST(TerminalSession, PutsTheTerminalInRawModeAndRestoresItExactly) {
  PseudoTerminal pty;
  const termios before = pty.settings();
  ASSERT_NE(before.c_lflag & ICANON, 0u);
  {
    TerminalSession session(pty.slave());
    const termios raw = pty.settings();
    EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(raw.c_iflag & (ICRNL | IXON | ISTRIP), 0u);
    EXPECT_EQ(raw.c_oflag, before.c_oflag);  // output processing as it was
    EXPECT_EQ(raw.c_cc[VMIN], 1);
    EXPECT_EQ(raw.c_cc[VTIME], 0);
  }
  EXPECT_TRUE(sameSettings(pty.settings(), before));
}

TEST(TerminalSession, KeysTypedBeforeRawModeAreStillRead) {
  PseudoTerminal pty;
  pty.type("12 a");  // no Enter yet: held in the line buffer of canonical mode
  // The echo shows the keys have reached the terminal's input queue.
  ASSERT_EQ(PseudoTerminal::readAvailable(pty.master(), 1000), "12 a");
  TerminalSession session(pty.slave());
  EXPECT_EQ(PseudoTerminal::readAvailable(pty.slave(), 1000), "12 a");
}

TEST(TerminalSession, CtrlCAndCtrlZArriveAsBytes) {
  PseudoTerminal pty;
  SignalHandlers signals(SignalHandlers::Set::stopSignals);
  TerminalSession session(pty.slave());
  pty.type("\x03\x1a\x13\r");
  EXPECT_EQ(PseudoTerminal::readAvailable(pty.slave(), 1000), "\x03\x1a\x13\r");
  EXPECT_EQ(pendingStopFromSignals(), StopRequest::none);
}

// Kills and reaps a forked child that a failed test left behind.
struct ChildProcess {
  pid_t pid = -1;
  ~ChildProcess() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
};

bool waitUntilRaw(const PseudoTerminal& pty) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while ((pty.settings().c_lflag & ICANON) != 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// A stop sent from outside gives the terminal back while the process is
// stopped and takes raw mode again when it continues: once for a stop that
// comes while the run is busy, once for one that comes while it waits for a key.
TEST(TerminalSession, GivesTheTerminalBackWhileStoppedFromOutside) {
  PseudoTerminal pty;
  const termios before = pty.settings();
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  ChildProcess child{fork()};
  ASSERT_GE(child.pid, 0);
  if (child.pid == 0) {
    alarm(10);  // a child that never gets its key ends, and the test fails instead of hanging
    SignalHandlers signals(SignalHandlers::Set::stopSignals);
    TerminalSession session(pty.slave());
    TerminalKeyboard keyboard(pty.slave(), KeySource::terminal, &session);
    (void)!write(ready[1], "r", 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // busy when the first stop comes
    const Key key = keyboard.readKey();
    _exit(key.kind == KeyKind::character && key.code == 'q' ? 0 : 1);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  close(ready[1]);
  ASSERT_EQ(pty.settings().c_lflag & ICANON, 0u);

  for (const char* when : {"busy", "waiting for a key"}) {
    if (std::string(when) != "busy") {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));  // well into readKey
    }
    kill(child.pid, SIGTSTP);
    int status = 0;
    ASSERT_EQ(waitpid(child.pid, &status, WUNTRACED), child.pid) << when;
    ASSERT_TRUE(WIFSTOPPED(status)) << when << " " << status;
    EXPECT_TRUE(sameSettings(pty.settings(), before)) << when;
    kill(child.pid, SIGCONT);
    EXPECT_TRUE(waitUntilRaw(pty)) << when;
  }
  pty.type("q");
  int status = 0;
  ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
  child.pid = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(TerminalPlatform, OnATerminalGoesRawAndLeavesDefaultColoursAndCursorBehind) {
  // A colour terminal in a UTF-8 locale, whatever the test runs under.
  setenv("TERM", "xterm-256color", 1);
  unsetenv("NO_COLOR");
  setenv("LC_ALL", "C.UTF-8", 1);
  PseudoTerminal pty;
  const termios before = pty.settings();
  {
    TerminalPlatform platform(pty.slave(), pty.slave());
    EXPECT_TRUE(platform.inputIsTerminal());
    EXPECT_EQ(pty.settings().c_lflag & ICANON, 0u);
    platform.screen().writeByte('A', 0x0A);
    platform.screen().flush();
    EXPECT_EQ(PseudoTerminal::readAvailable(pty.master(), 1000), "\x1b[92;40mA");
  }
  EXPECT_EQ(PseudoTerminal::readAvailable(pty.master(), 1000), "\x1b[0m\x1b[?25h");
  EXPECT_TRUE(sameSettings(pty.settings(), before));
}

TEST(TerminalPlatform, OnPipesReadsBytesAsKeysAndWritesPlainText) {
  int input[2];
  int output[2];
  ASSERT_EQ(pipe(input), 0);
  ASSERT_EQ(pipe(output), 0);
  ASSERT_EQ(write(input[1], "7\r\n", 3), 3);
  close(input[1]);
  {
    TerminalPlatform platform(input[0], output[1]);
    EXPECT_FALSE(platform.inputIsTerminal());
    EXPECT_EQ(platform.keyboard().readKey().code, '7');
    EXPECT_EQ(platform.keyboard().readKey().code, 0x0D);
    EXPECT_EQ(platform.keyboard().readKey().kind, KeyKind::endOfInput);
    for (const char byte : std::string("\x8f\r\n")) {
      platform.screen().writeByte(static_cast<std::uint8_t>(byte), 0x0A);
    }
  }
  close(output[1]);
  EXPECT_EQ(PseudoTerminal::readAvailable(output[0], 1000), "\u041f\n");
  close(input[0]);
  close(output[0]);
}

}  // namespace
