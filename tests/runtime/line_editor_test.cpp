/*
 * Types key strings into a LineEditor and checks the line it holds, the echo it asks for and the
 * line it delivers. press handles one key and returns an EditStep; type joins the echoes of a
 * whole string and keeps the last delivery. The editor remembers the line accepted last for its
 * recall keys, so the result of a key depends on those pressed before it.
 */
#include "runtime/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// A NUL in a key string stands for a key without a character code (an arrow).
std::vector<Key> keysOf(const std::string& typed) {
  std::vector<Key> keys;
  for (const char c : typed) {
    // The cast keeps bytes above 7Fh positive where char is signed: the Cyrillic 8Fh must arrive
    // as 143, not as -113.
    keys.push_back(c == '\0' ? Key{KeyKind::noCharacter, 0} : Key{KeyKind::character, static_cast<std::uint8_t>(c)});
  }
  return keys;
}

struct Typing {
  std::string echo;       // all echoes, in order
  std::string delivered;  // the last line delivered
};

// The editor belongs to the caller and keeps its line and its recall text between calls, so a test
// can type in several parts. Without an Enter, delivered stays empty.
Typing type(LineEditor& editor, const std::string& typed) {
  Typing result;
  for (const Key key : keysOf(typed)) {
    const EditStep step = editor.press(key);
    result.echo += step.echo;
    if (step.outcome == EditOutcome::accepted) {
      result.delivered = step.delivered;
    }
  }
  return result;
}

// Backspace only moves the cursor, so each character takes three: step back, overwrite with a
// blank, step back again.
std::string rubOut(int characters) {
  std::string echo;
  for (int i = 0; i < characters; ++i) {
    echo += "\b \b";
  }
  return echo;
}

struct EditCase {
  const char* what;
  std::string typed;
  std::string line;  // what the editor holds afterwards
  std::string echo;
};

// Lets GoogleTest show a failing row by its description instead of its raw bytes.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.what; }

class LineEditorKeys : public testing::TestWithParam<EditCase> {};

TEST_P(LineEditorKeys, ChangeTheLineAndEchoIt) {
  const EditCase& c = GetParam();
  SCOPED_TRACE(c.what);
  LineEditor editor;
  const Typing typing = type(editor, c.typed);
  EXPECT_EQ(editor.line(), c.line);
  EXPECT_EQ(typing.echo, c.echo);
}

// The longest line the editor holds, 126 characters; with CR LF it makes 128 bytes.
const std::string full(LineEditor::maxLineLength, 'a');

// Recall goes by position, not by matching text: after "hello", typing "ab" and Ctrl-D adds the
// third character, an l, and "hX" with Ctrl-F gets "llo". The row with the arrow needs its s
// suffix, since a plain literal would end at the NUL. The tests are named by index because
// GoogleTest allows no blanks or punctuation in names.
INSTANTIATE_TEST_SUITE_P(
    Table, LineEditorKeys,
    testing::Values(
        EditCase{"printable keys are appended", "x = 1.5", "x = 1.5", "x = 1.5"},
        EditCase{"a Cyrillic byte is one character", "\x8f\xe0\b", "\x8f", "\x8f\xe0" + rubOut(1)},
        EditCase{"backspace removes the last character", "ab\bc", "ac", "ab" + rubOut(1) + "c"},
        EditCase{"Ctrl-S removes the last character", "ab\x13", "a", "ab" + rubOut(1)},
        EditCase{"backspace on an empty line does nothing", "\b\ba", "a", "a"},
        EditCase{"Esc removes all characters", "abc\x1b", "", "abc" + rubOut(3)},
        EditCase{"Ctrl-A removes all characters", "abc\x01x", "x", "abc" + rubOut(3) + "x"},
        EditCase{"Esc on an empty line does nothing", "\x1b", "", ""},
        EditCase{"Ctrl-Z, Tab, arrows and other control codes are ignored", "a\x1a\t\0\x02\x07\x7f"s, "a\x7f", "a\x7f"},
        EditCase{"the 126th character is taken", std::string(125, 'a') + "a", full, full},
        EditCase{"the 127th character is dropped without a bell", full + "b\x07", full, full},
        EditCase{"room made by backspace takes a character again", full + "b\bc", full.substr(1) + "c",
                 full + rubOut(1) + "c"},
        EditCase{"Ctrl-D recalls the previous line's next character", "hello\r\x04\x04", "he", "hello\r\nhe"},
        EditCase{"Ctrl-D recalls from the current length on", "hello\rab\x04", "abl", "hello\r\nabl"},
        EditCase{"Ctrl-F recalls the rest of the previous line", "hello\rhX\x06", "hXllo", "hello\r\nhXllo"},
        EditCase{"recall past the previous line's end does nothing", "hi\rhello\x04\x06", "hello", "hi\r\nhello"},
        EditCase{"recall without a previous line does nothing", "\x04\x06", "", ""},
        EditCase{"an empty line leaves nothing to recall", "hello\r\r\x06", "", "hello\r\n\r\n"}),
    [](const testing::TestParamInfo<EditCase>& info) { return "case" + std::to_string(info.index); });

TEST(LineEditor, EnterDeliversTheLineWithCrLfAndStartsANewOne) {
  LineEditor editor;
  type(editor, "12 34");
  // Enter is pressed directly to see its step alone: the echo is just the line end, as the
  // characters were echoed when typed, while the delivery carries the whole line.
  const EditStep step = editor.press({KeyKind::character, 0x0D});
  EXPECT_EQ(step.outcome, EditOutcome::accepted);
  EXPECT_EQ(step.echo, "\r\n");
  EXPECT_EQ(step.delivered, "12 34\r\n");
  EXPECT_EQ(editor.line(), "");
}

TEST(LineEditor, AFullLineIsDeliveredInAtMost128Bytes) {
  LineEditor editor;
  // The four extra letters are dropped, yet Enter still works on a full line because CR LF does
  // not count towards its length.
  const Typing typing = type(editor, full + "bbbb\r");
  EXPECT_EQ(typing.delivered, full + "\r\n");
  EXPECT_EQ(typing.delivered.size(), 128u);
}

TEST(LineEditor, IgnoredKeysSayUnchangedAndEditsSayEdited) {
  LineEditor editor;
  EXPECT_EQ(editor.press({KeyKind::character, 0x1A}).outcome, EditOutcome::unchanged);
  EXPECT_EQ(editor.press({KeyKind::noCharacter, 0}).outcome, EditOutcome::unchanged);
  // The same key appears twice: on the empty line it changes nothing, but after the 'a' it has a
  // character to remove. The order of these presses therefore matters.
  EXPECT_EQ(editor.press({KeyKind::character, 0x08}).outcome, EditOutcome::unchanged);
  EXPECT_EQ(editor.press({KeyKind::character, 'a'}).outcome, EditOutcome::edited);
  EXPECT_EQ(editor.press({KeyKind::character, 0x08}).outcome, EditOutcome::edited);
}

}  // namespace
