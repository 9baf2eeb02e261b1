#include "platform/terminal/terminal_text_screen.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/terminal/terminal_colours.h"

namespace {

// A screen writing into a pipe, and what came out of the pipe.
class ScreenOnPipe {
 public:
  explicit ScreenOnPipe(ScreenOutput output) {
    EXPECT_EQ(pipe(fds_), 0);
    fcntl(fds_[0], F_SETFL, O_NONBLOCK);
    screen_.emplace(fds_[1], output);
  }
  ~ScreenOnPipe() {
    screen_.reset();
    close(fds_[0]);
    close(fds_[1]);
  }

  TerminalTextScreen& screen() { return *screen_; }

  void write(const std::string& bytes, std::uint8_t attribute = 0x07) {
    for (const char byte : bytes) {
      screen_->writeByte(static_cast<std::uint8_t>(byte), attribute);
    }
  }

  // Everything written to the pipe so far.
  std::string output() {
    std::string out;
    char chunk[4096];
    ssize_t count = 0;
    while ((count = read(fds_[0], chunk, sizeof chunk)) > 0) {
      out.append(chunk, static_cast<std::size_t>(count));
    }
    return out;
  }

  // Ends the screen's life and returns its last output.
  std::string finish() {
    screen_.reset();
    return output();
  }

  // Flushes and returns what that put into the pipe.
  std::string flushed() {
    screen_->flush();
    return output();
  }

 private:
  int fds_[2] = {-1, -1};
  std::optional<TerminalTextScreen> screen_;
};

TEST(TerminalTextScreen, AttributesBecomeSgrColours) {
  const struct {
    std::uint8_t attribute;
    const char* sgr;
  } cases[] = {
      {0x07, "\x1b[37;40m"},  // start-up attribute: black painted, not the theme
      {0x0A, "\x1b[92;40m"},  // light green, the program's text colour
      {0x00, "\x1b[30;40m"},
      {0x08, "\x1b[90;40m"},
      {0x0F, "\x1b[97;40m"},
      {0x09, "\x1b[94;40m"},  // light blue
      {0x0E, "\x1b[93;40m"},  // yellow
      {0x41, "\x1b[34;41m"},  // blue on red
      {0x3C, "\x1b[91;46m"},  // light red on cyan
      {0x56, "\x1b[33;45m"},  // brown on magenta
      {0x70, "\x1b[30;47m"},
      {0x8C, "\x1b[91;40m"},  // blink is not shown
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sgrForAttribute(c.attribute), c.sgr) << std::hex << int{c.attribute};
  }
}

TEST(TerminalTextScreen, SendsColoursOnlyWhenTheAttributeChanges) {
  ScreenOnPipe pipe(ScreenOutput::terminal);
  pipe.write("ab", 0x0A);
  pipe.write("c", 0x8A);  // only the blink bit differs
  pipe.write("d", 0x07);
  pipe.write("\r\b\a", 0x1F);  // no glyph, no colours needed
  pipe.write("e", 0x07);
  EXPECT_EQ(pipe.flushed(), "\x1b[92;40mabc\x1b[37;40md\r\a" "e");
}

TEST(TerminalTextScreen, WritesGlyphsAsUtf8) {
  ScreenOnPipe pipe(ScreenOutput::terminal);
  pipe.write("\x8f\xe0\xa8\x01\xc9\xcd\xbb", 0x07);
  EXPECT_EQ(pipe.flushed(), "\x1b[37;40m\u041f\u0440\u0438\u263a\u2554\u2550\u2557");
}

// A line feed goes down a row as an index (ESC D), which no output
// processing of the terminal turns into CR LF.
TEST(TerminalTextScreen, LineFeedIsAnIndexCarryingTheColoursForTheScrolledInRow) {
  ScreenOnPipe pipe(ScreenOutput::terminal);
  pipe.write("\r\n", 0x1A);
  EXPECT_EQ(pipe.flushed(), "\r\x1b[92;44m\x1b" "D");
}

TEST(TerminalTextScreen, MovesToTheNextRowRightAfterTheEightiethColumn) {
  ScreenOnPipe pipe(ScreenOutput::terminal);
  pipe.write(std::string(80, 'x') + "y");
  EXPECT_EQ(pipe.flushed(), "\x1b[37;40m" + std::string(80, 'x') + "\r\ny");
  // A full row and then a line end leave an empty row between, as on the PC.
  pipe.write(std::string(79, 'z') + "\r\n");
  EXPECT_EQ(pipe.flushed(), std::string(79, 'z') + "\r\n\r\x1b" "D");
}

TEST(TerminalTextScreen, BackspaceStopsAtTheFirstColumn) {
  ScreenOnPipe pipe(ScreenOutput::terminal);
  pipe.write("\b\bab\b\b\b");
  EXPECT_EQ(pipe.flushed(), "\x1b[37;40mab\b\b");
  // After CR the cursor is in the first column again.
  pipe.write("c\r\b");
  EXPECT_EQ(pipe.flushed(), "c\r");
  // Backspace keeps the column count right for the wrap.
  pipe.write(std::string(79, 'q') + "\b" + "rs");
  EXPECT_EQ(pipe.flushed(), std::string(79, 'q') + "\brs\r\n");
}

TEST(TerminalTextScreen, ClearPaintsTheBackgroundAndHomesTheCursor) {
  ScreenOnPipe pipe(ScreenOutput::terminal);
  pipe.write("abc");
  pipe.screen().clear(0x17);
  pipe.write(std::string(80, 'x'), 0x17);
  EXPECT_EQ(pipe.flushed(), "\x1b[37;40mabc\x1b[37;44m\x1b[2J\x1b[H" + std::string(80, 'x') + "\r\n");
}

TEST(TerminalTextScreen, HoldsOutputUntilFlush) {
  ScreenOnPipe pipe(ScreenOutput::terminal);
  pipe.write("abc");
  EXPECT_EQ(pipe.output(), "");
  EXPECT_EQ(pipe.flushed(), "\x1b[37;40mabc");
}

TEST(TerminalTextScreen, LeavesTheTerminalInDefaultColoursWithTheCursorShown) {
  ScreenOnPipe pipe(ScreenOutput::terminal);
  pipe.write("a", 0x0A);
  EXPECT_EQ(pipe.finish(), "\x1b[92;40m" "a\x1b[0m\x1b[?25h");
}

TEST(TerminalTextScreen, OutputKindFollowsTheTerminalTermAndNoColor) {
  const struct {
    bool terminal;
    const char* term;
    const char* noColor;
    ScreenOutput output;
  } cases[] = {
      {true, "xterm-256color", nullptr, ScreenOutput::terminal},
      {true, nullptr, nullptr, ScreenOutput::terminal},
      {true, "xterm", "", ScreenOutput::terminal},  // NO_COLOR only counts when not empty
      {true, "xterm", "1", ScreenOutput::terminalWithoutColour},
      {true, "dumb", nullptr, ScreenOutput::dumbTerminal},
      {true, "dumb", "1", ScreenOutput::dumbTerminal},
      {true, "dumber", nullptr, ScreenOutput::terminal},
      {false, "xterm", nullptr, ScreenOutput::plain},
      {false, "dumb", "1", ScreenOutput::plain},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.terminal ? "terminal" : "pipe") + " TERM=" + (c.term ? c.term : "(unset)") +
                 " NO_COLOR=" + (c.noColor ? c.noColor : "(unset)"));
    EXPECT_EQ(screenOutputFor(c.terminal, c.term, c.noColor), c.output);
  }
}

// The start of a run and an edited line: clear, an empty line, a prompt in
// light green, "12", Backspace's echo, "3" and Enter, then a full row.
std::string startOfARun(ScreenOutput output) {
  ScreenOnPipe pipe(output);
  pipe.screen().clear(0x07);
  pipe.write("\r\n\x8f\xe0\xa8 \r\n", 0x0A);
  pipe.write("12\b \b3\r\n", 0x0A);
  pipe.write(std::string(80, 'x'), 0x0A);
  return pipe.finish();
}

TEST(TerminalTextScreen, StartOfARunOnEachKindOfTerminal) {
  const std::string row(80, 'x');
  EXPECT_EQ(startOfARun(ScreenOutput::terminal),
            "\x1b[37;40m\x1b[2J\x1b[H\r\x1b[92;40m\x1b" "D\u041f\u0440\u0438 \r\x1b" "D12\b \b3\r\x1b" "D" + row +
                "\r\n\x1b[0m\x1b[?25h");
  EXPECT_EQ(startOfARun(ScreenOutput::terminalWithoutColour),
            "\x1b[2J\x1b[H\r\x1b" "D\u041f\u0440\u0438 \r\x1b" "D12\b \b3\r\x1b" "D" + row + "\r\n\x1b[?25h");
  EXPECT_EQ(startOfARun(ScreenOutput::dumbTerminal),
            "\r\n\u041f\u0440\u0438 \r\n12\b \b3\r\n" + row + "\r\n");
}

TEST(TerminalTextScreen, DumbTerminalClearStartsANewLineOnlyWithinALine) {
  ScreenOnPipe pipe(ScreenOutput::dumbTerminal);
  pipe.write("ab");
  pipe.screen().clear(0x07);
  pipe.screen().clear(0x07);
  pipe.write("c");
  EXPECT_EQ(pipe.finish(), "ab\r\nc");
}

TEST(TerminalTextScreen, GlyphsGoOutInTheTerminalsCharacterSet) {
  const std::optional<TerminalCharset> koi8 = TerminalCharset::named("KOI8-R");
  ASSERT_TRUE(koi8.has_value());
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  {
    TerminalTextScreen screen(fds[1], ScreenOutput::dumbTerminal, *koi8);
    for (const char byte : std::string("\x8f\xe0\xa8\x01\xcd")) {  // "При", a smiling face, a double line
      screen.writeByte(static_cast<std::uint8_t>(byte), 0x07);
    }
  }
  char out[16] = {};
  const ssize_t count = read(fds[0], out, sizeof out);
  close(fds[0]);
  close(fds[1]);
  EXPECT_EQ(std::string(out, static_cast<std::size_t>(std::max<ssize_t>(count, 0))), "\xf0\xd2\xc9?\xa0");
}

TEST(TerminalTextScreen, PlainOutputIsReadableTextWithoutControlSequences) {
  ScreenOnPipe pipe(ScreenOutput::plain);
  pipe.screen().clear(0x07);
  pipe.write("\r\n \x8f\xe0\xa8\r\n", 0x0A);
  pipe.write("12\b\b  \b\b3\a\r\n", 0x1F);
  pipe.write(std::string(81, 'x'));
  pipe.screen().clear(0x07);
  pipe.write("end\n");
  const std::string out = pipe.finish();
  EXPECT_EQ(out, "\n \u041f\u0440\u0438\n12  3\n" + std::string(80, 'x') + "\nx\nend\n");
  for (const char byte : out) {
    EXPECT_TRUE(byte == '\n' || static_cast<unsigned char>(byte) >= 0x20) << int{byte};
  }
}

}  // namespace
