/*
 * Drives a Console over a headless PC: scripted keys go in, and the tests read back screen cells,
 * the I/O code and the stops raised. ConsoleRun wires these together and starts the console, so a
 * test begins with both handles open. Written text waits in the output handle until endWrite or
 * writeLineEnd, while a peekChar on an empty input handle takes in and echoes a whole line of
 * keys. Break, termination, ended input and a lost display come out as a ProgramStop, which stopOf
 * hands back for checking.
 */
#include "runtime/console.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/program_stop.h"
#include "support/headless_pc.h"
#include "support/program_stop_of.h"

namespace {

struct ConsoleRun {
  explicit ConsoleRun(std::string_view keys = {}, std::uint8_t startupAttribute = 0x07)
      : machine(keys, startupAttribute) {
    console.startConsole();
  }

  // machine and io must stay declared before console, whose initialiser uses both; the constructor
  // body starts the console once all three exist.
  HeadlessPc machine;
  IoResult io;
  Console console{machine.pc, io};
};


// The input line as the readers see it, up to and including its CR.
std::string readUpToCr(TextHandle& input) {
  // Peeking leaves the character in place, so it is skipped separately. The LF after the CR stays
  // unread for the caller.
  std::string text;
  for (int c = peekChar(input); c != endOfText; c = peekChar(input)) {
    skipChar(input);
    text += static_cast<char>(c);
    if (c == '\r') {
      break;
    }
  }
  return text;
}

TEST(Console, StartTakesTheAttributeUnderTheCursorWithoutBlink) {
  // 0x9E is 1001 1110 in binary; clearing the top bit, which is blink, leaves 0x1E.
  ConsoleRun run({}, 0x9E);
  EXPECT_EQ(run.console.attribute(), 0x1E);
  EXPECT_EQ(run.console.input().state, HandleState::reading);
  EXPECT_EQ(run.console.output().state, HandleState::writing);
}

struct ColourCase {
  std::uint8_t startup;
  std::vector<int> colours;  // set one after the other
  std::uint8_t attribute;
};

// GoogleTest finds this by its name and argument type when it prints a parameter. The int braces
// keep the bytes from being printed as characters.
void PrintTo(const ColourCase& c, std::ostream* os) {
  *os << "start " << int{c.startup} << ", then " << c.colours.size() << " colour(s) -> " << int{c.attribute};
}

class ConsoleTextColour : public testing::TestWithParam<ColourCase> {};

TEST_P(ConsoleTextColour, KeepsTheBackgroundAndDecidesBlink) {
  const ColourCase& c = GetParam();
  ConsoleRun run({}, c.startup);
  for (const int colour : c.colours) {
    // In the last row, colour 26 turns 0x17 into background 0x10, foreground 0x0A and blink 0x80,
    // together 0x9A; colour 10 then drops the blink and leaves 0x1A.
    run.console.setTextColour(colour);
  }
  EXPECT_EQ(run.console.attribute(), c.attribute);
}

INSTANTIATE_TEST_SUITE_P(Table, ConsoleTextColour,
                         testing::Values(ColourCase{0x07, {10}, 0x0A}, ColourCase{0x17, {10}, 0x1A},
                                         ColourCase{0x7F, {0}, 0x70}, ColourCase{0x17, {15}, 0x1F},
                                         ColourCase{0x17, {16}, 0x90},     // 16 is black, blinking
                                         ColourCase{0x2E, {26}, 0xAA},     // 26 is 10 + 16
                                         ColourCase{0x17, {26, 10}, 0x1A}  // blink goes again
                                         ));

TEST(Console, ClearScreenUsesTheCurrentAttribute) {
  ConsoleRun run({}, 0x17);
  writeText(run.console.output(), "old text");
  writeLineEnd(run.console.output());
  run.console.setTextColour(10);
  run.console.clearScreen();
  const TextCellScreen& screen = run.machine.screen;
  EXPECT_EQ(screen.screenText(), "");
  EXPECT_EQ(screen.cell(0, 0).attribute, 0x1A);
  EXPECT_EQ(screen.cell(79, 24).attribute, 0x1A);
  EXPECT_EQ(screen.cursorRow(), 0);
}

TEST(Console, AStatementsOutputAppearsOnlyWhenItEnds) {
  ConsoleRun run;
  run.console.setTextColour(10);
  TextHandle& output = run.console.output();
  writeText(output, " a[1,1] = ");
  // Width 3 pads "5" with two blanks; with the blank that ends the first piece, three stand after
  // the equals sign.
  writeText(output, "5", 3);
  EXPECT_EQ(run.machine.screen.screenText(), "");
  const int flushesBefore = run.machine.screen.flushCount();
  writeLineEnd(output);
  EXPECT_EQ(run.machine.screen.rowText(0), " a[1,1] =   5");
  EXPECT_EQ(run.machine.screen.cell(1, 0).attribute, 0x0A);
  EXPECT_GT(run.machine.screen.flushCount(), flushesBefore);
  EXPECT_EQ(run.machine.screen.cursorRow(), 1);
  EXPECT_EQ(run.io.code, 0);
}

TEST(Console, TheTypedLineIsEchoedAfterThePromptAndDeliveredWithCrLf) {
  // The backspace takes back the 2, so the line becomes "1x 3". The prompt fills columns 0 to 3,
  // which makes cell 5 the echoed x.
  ConsoleRun run("12\bx 3\r");
  run.console.setTextColour(10);
  writeText(run.console.output(), "n = ");
  endWrite(run.console.output());
  TextHandle& input = run.console.input();
  EXPECT_EQ(readUpToCr(input), "1x 3\r");
  EXPECT_EQ(peekChar(input), '\n');
  EXPECT_EQ(run.machine.screen.rowText(0), "n = 1x 3");
  EXPECT_EQ(run.machine.screen.cell(5, 0).attribute, 0x0A);
  EXPECT_EQ(run.machine.screen.cursorRow(), 1);
}

TEST(Console, KeysWithoutACharacterAndInterruptedReadsChangeNothing) {
  ConsoleRun run("a");
  run.machine.keyboard.addKey({KeyKind::noCharacter, 0});
  run.machine.keyboard.addKey({KeyKind::interrupted, 0});
  run.machine.keyboard.addKey({KeyKind::character, 'b'});
  run.machine.keyboard.addKey({KeyKind::character, 0x0D});
  EXPECT_EQ(readUpToCr(run.console.input()), "ab\r");
  EXPECT_EQ(run.machine.screen.rowText(0), "ab");
}

TEST(Console, ReadLineEndReturnsAtOnceWhileTheLineEndIsBufferedElseWaitsForANewLine) {
  ConsoleRun run("12 rest\rnext\r");
  TextHandle& input = run.console.input();
  ASSERT_EQ(peekChar(input), '1');  // the line is typed and read in
  skipChar(input);                  // "12" taken, as a number read would
  skipChar(input);
  ASSERT_EQ(peekChar(input), ' ');
  // Drops " rest" and its line end from the buffer without asking for a key: the count stays at 8,
  // seven characters and Enter.
  readLineEnd(input);
  EXPECT_EQ(run.machine.keyboard.keysRead(), 8u);  // no key beyond the first Enter
  // The buffer is used up now, so this waits for the four letters of "next" and Enter: 8 + 5 = 13.
  readLineEnd(input);
  EXPECT_EQ(run.machine.keyboard.keysRead(), 13u);  // the whole next line was typed
  EXPECT_EQ(run.machine.screen.screenText(), "12 rest\nnext\n");
}

TEST(Console, TheLongestLineFillsTheWholeBuffer) {
  // 126 letters, the CR and the LF make up the 128 bytes. The other four letters are dropped
  // without a bell, and Enter is still accepted.
  ConsoleRun run(std::string(130, 'a') + "\r");
  EXPECT_EQ(readUpToCr(run.console.input()), std::string(126, 'a') + "\r");
  EXPECT_EQ(run.console.input().count, 128u);
  EXPECT_EQ(run.machine.screen.bellCount(), 0);
}

TEST(Console, TheBreakKeyAfterAWriteShowsCaretCAtTheCursorAndStopsWith255) {
  ConsoleRun run;
  // Zero makes the break due at once. writeText does not act on it; endWrite shows the text first
  // and then stops.
  run.machine.keyboard.requestBreakAfter(0);
  writeText(run.console.output(), "abc");
  const ProgramStop stop = stopOf([&] { endWrite(run.console.output()); });
  EXPECT_EQ(stop.exitCode, 255);
  EXPECT_FALSE(stop.runtimeErrorAt);
  EXPECT_EQ(stop.reason, "");
  EXPECT_EQ(run.machine.screen.screenText(), "abc^C\n");
  EXPECT_EQ(run.machine.screen.cursorRow(), 1);
  EXPECT_EQ(run.machine.screen.cursorColumn(), 0);
  EXPECT_EQ(run.machine.keyboard.pendingStop(), StopRequest::none);
}

TEST(Console, TheBreakKeyAtAKeyReadDropsThatKeyAndStopsWith255) {
  ConsoleRun run("12\r");
  // The break falls due with the second key read, so the 1 is already echoed and the 2 is the key
  // that is dropped.
  run.machine.keyboard.requestBreakAfter(2);
  writeText(run.console.output(), "n = ");
  endWrite(run.console.output());
  const ProgramStop stop = stopOf([&] { peekChar(run.console.input()); });
  EXPECT_EQ(stop.exitCode, 255);
  EXPECT_EQ(run.machine.screen.screenText(), "n = 1^C\n");
}

TEST(Console, ATerminationStopsWithItsCodeAndShowsNothing) {
  ConsoleRun run("12\r");
  run.machine.keyboard.requestTerminationAfter(1, 143);
  const ProgramStop stop = stopOf([&] { peekChar(run.console.input()); });
  EXPECT_EQ(stop.exitCode, 143);
  EXPECT_EQ(stop.reason, "stopped by a signal");
  EXPECT_EQ(run.machine.screen.screenText(), "");
}

TEST(Console, InputEndingInsideALineStopsWithItsOwnCode) {
  ConsoleRun run("12");
  const ProgramStop stop = stopOf([&] { peekChar(run.console.input()); });
  EXPECT_EQ(stop.exitCode, Console::inputEndedExitCode);
  EXPECT_EQ(stop.reason, "input ended before the program finished");
  EXPECT_EQ(run.machine.screen.rowText(0), "12");
}

TEST(Console, ALostDisplayStopsWithItsOwnCode) {
  ConsoleRun run("1");
  run.machine.keyboard.addKey({KeyKind::displayLost, 0});
  const ProgramStop stop = stopOf([&] { peekChar(run.console.input()); });
  EXPECT_EQ(stop.exitCode, Console::displayLostExitCode);
  EXPECT_EQ(stop.reason, "the display of the graphics window went away");
  EXPECT_EQ(run.machine.screen.rowText(0), "1");
}

TEST(Console, CloseShowsOutputStillWaitingAndIgnoresAPendingBreak) {
  ConsoleRun run;
  writeText(run.console.output(), "unfinished");
  run.machine.keyboard.requestBreakAfter(0);
  // Called without stopOf, so a stop raised by the pending break would fail the test.
  run.console.closeConsole();
  EXPECT_EQ(run.machine.screen.screenText(), "unfinished\n");
  EXPECT_EQ(run.console.input().state, HandleState::closed);
  EXPECT_EQ(run.console.output().state, HandleState::closed);
}

TEST(Console, HandlesRefuseTheWrongDirection) {
  ConsoleRun run;
  writeText(run.console.input(), "x");
  EXPECT_EQ(run.io.code, 105);
  // Cleared so that the code checked next can only come from the read.
  run.io.code = 0;
  EXPECT_EQ(peekChar(run.console.output()), endOfText);
  EXPECT_EQ(run.io.code, 104);
}

}  // namespace
