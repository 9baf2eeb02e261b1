// The harness itself, checked against small shell commands whose behaviour on
// a terminal is well known, so that a failure in the program's tests points at
// the program and not at the harness.
#include "support/terminal/pty_session.h"

#include <gtest/gtest.h>
#include <signal.h>

namespace e2e {
namespace {

// Gives the script a fixed terminal type and a UTF-8 locale; tests adjust single fields of the
// result before they start the session.
PtyOptions shell(const std::string& script) {
  PtyOptions options;
  options.launch = {"/bin/sh", {"-c", script}, {}, {"PATH=/usr/bin:/bin", "TERM=xterm-256color", "LANG=C.UTF-8"}};
  return options;
}

TEST(PtySession, ReadsBackGlyphsAndColoursAsTheProgramWroteThem) {
  PtySession session(shell("printf '\\033[92mЖя\\033[44m!\\033[0m'"));
  ASSERT_EQ(session.waitForExit(), ExitStatus::exitedWith(0));
  const TerminalEmulator& screen = session.screen();
  EXPECT_EQ(screen.cell(0, 0).glyph, "Ж");
  EXPECT_EQ(screen.cell(0, 1).glyph, "я");
  // SGR 90 to 97 are the bright colours, palette 8 to 15: 92 - 90 + 8 = 10.
  EXPECT_EQ(screen.cell(0, 0).foreground, TerminalColour::indexed(10));
  EXPECT_EQ(screen.cell(0, 0).background, TerminalColour::terminalDefault());
  // SGR 40 to 47 set backgrounds 0 to 7, so 44 gives 4, first seen on the "!".
  EXPECT_EQ(screen.cell(0, 2).background, TerminalColour::indexed(4));
  EXPECT_EQ(screen.cell(0, 3).foreground, TerminalColour::terminalDefault());
  EXPECT_EQ(screen.cursor(), (ScreenPosition{0, 3}));
  EXPECT_EQ(screen.rowText(0).substr(0, 6), "Жя! ");  // bytes: two two-byte glyphs, "!", blank
  EXPECT_EQ(session.rawOutput(), "\x1b[92mЖя\x1b[44m!\x1b[0m");
}

TEST(PtySession, TerminalIsTheChildsOwnOfTheGivenSizeAfterEarlierOutput) {
  PtyOptions options = shell("stty size; echo \"$TERM\"; [ \"$(tty)\" != 'not a tty' ] && echo has-tty");
  // This goes straight to the emulator, past the terminal that would turn "\n" into "\r\n", so it
  // carries its own "\r".
  options.screenBeforeStart = "earlier output\r\n";
  PtySession session(options);
  ASSERT_EQ(session.waitForExit(), ExitStatus::exitedWith(0));
  const std::string text = session.screen().screenText();
  // Rows never written are bare line ends, so the first "\n\n" marks the end of the text.
  EXPECT_EQ(text.substr(0, text.find("\n\n")), "earlier output\n25 80\nxterm-256color\nhas-tty");
}

TEST(PtySession, KeysReachTheProgramAndItsErrorsComeSeparately) {
  PtySession session(shell("read line; echo \"got $line\"; echo oops >&2; exit 3"));
  // The terminal's usual input mode turns "\r" into a newline, which completes the line for read.
  session.sendKeys("abc\r");
  EXPECT_TRUE(session.waitForText("got abc"));
  EXPECT_EQ(session.waitForExit(), ExitStatus::exitedWith(3));
  EXPECT_EQ(session.errorOutput(), "oops\n");
  EXPECT_EQ(session.rawOutput().find("oops"), std::string::npos);
  EXPECT_EQ(session.screen().rowText(0).substr(0, 3), "abc");  // the terminal's echo
}

TEST(PtySession, KeysTypedBeforeTheStartAreHeldForTheProgram) {
  PtyOptions options = shell("read line; echo \"got $line\"");
  options.keysBeforeStart = "early\r";
  PtySession session(options);
  EXPECT_EQ(session.waitForExit(), ExitStatus::exitedWith(0));
  // The echo of the keys may show "early" too; only the program prints "got early".
  EXPECT_NE(session.screen().screenText().find("got early"), std::string::npos);
}

TEST(PtySession, CtrlCOnTheTerminalInterruptsTheProgram) {
  // With exec, sleep takes the shell's place as the child, so the signal that ends it is reported
  // directly and not as a shell's exit code.
  PtySession session(shell("exec sleep 30"));
  // The terminal turns this byte into SIGINT for its foreground process group, which works only if
  // the pty is the child's controlling terminal.
  session.sendKeys("\x03");
  EXPECT_EQ(session.waitForExit(), ExitStatus::killedBy(SIGINT));
}

TEST(PtySession, SignalsAreDeliveredToTheProgram) {
  PtySession session(shell("exec sleep 30"));
  // Sent to the pid with kill(), without passing through the terminal.
  session.sendSignal(SIGTERM);
  EXPECT_EQ(session.waitForExit(), ExitStatus::killedBy(SIGTERM));
}

// Raw mode lets head read the reply although no newline ends it, and -echo keeps the terminal from
// showing it a second time.
TEST(PtySession, EmulatorAnswersTheProgramsQueries) {
  // A cursor position report request is answered with ESC [ 1 ; 1 R.
  PtySession session(shell("stty raw -echo; printf '\\033[6n'; head -c 6 | tr '\\033' E; stty sane"));
  EXPECT_EQ(session.waitForExit(), ExitStatus::exitedWith(0));
  // The reply is six bytes, as many as head takes; tr makes its ESC a printable E.
  EXPECT_EQ(session.screen().rowText(0).substr(0, 6), "E[1;1R");
}

TEST(PtySession, SettingsAfterExitShowWhatTheProgramLeft) {
  struct Case {
    const char* script;
    bool leavesSettingsAlone;
    bool leavesSttyReportAlone;  // stty -a also shows the window size
  };
  // The last case changes only the window size: the settings compare equal while the stty report
  // differs. The third changes echo and puts it back, so only the final state counts.
  for (const Case& c : {Case{"true", true, true}, Case{"stty raw -echo", false, false},
                        Case{"stty -echo; stty echo", true, true}, Case{"stty columns 40", true, false}}) {
    SCOPED_TRACE(c.script);
    PtySession session(shell(c.script));
    ASSERT_EQ(session.waitForExit(), ExitStatus::exitedWith(0));
    ASSERT_TRUE(session.settingsAfterExit().has_value());
    EXPECT_EQ(*session.settingsAfterExit() == session.settingsBeforeStart(), c.leavesSettingsAlone);
    // Also shows that the report has real content, so the comparison below cannot pass on two
    // empty strings.
    EXPECT_NE(session.sttyBeforeStart().find("rows 25; columns 80;"), std::string::npos) << session.sttyBeforeStart();
    EXPECT_EQ(session.sttyAfterExit() == session.sttyBeforeStart(), c.leavesSttyReportAlone)
        << session.sttyAfterExit();
  }
}

TEST(PtySession, WaitsGiveUpAtTheirDeadline) {
  PtySession session(shell("exec sleep 30"));
  const auto start = Clock::now();
  EXPECT_FALSE(session.waitForText("never shown", std::chrono::milliseconds(200)));
  EXPECT_EQ(session.waitForExit(std::chrono::milliseconds(200)), ExitStatus::timedOut());
  // The two waits take about 400 ms together; the wide margin allows for a slow machine but stays
  // far below the 30 s sleep.
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
  // The settings are recorded only after the child's end, so a wait that timed out leaves them
  // empty.
  EXPECT_FALSE(session.settingsAfterExit().has_value());
}

TEST(PtySession, ProgramThatCannotStartIsReported) {
  PtyOptions options = shell("true");
  options.launch.program = "/nonexistent/program";
  // The exception leaves through the session's constructor. The braces matter: PtySession(options)
  // as a statement would declare a variable named options.
  EXPECT_THROW(PtySession{options}, std::system_error);
}

}  // namespace
}  // namespace e2e
