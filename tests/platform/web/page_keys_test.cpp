/*
 * Checks how a browser's key event turns into a key for the program, a break request or nothing.
 * Each event carries the text the key types, its position on the keyboard and modifier flags. The
 * table shows which of these decides: the text for ordinary characters, the position for Ctrl with
 * a letter, and the name for keys such as Enter or the arrows.
 */
#include "platform/web/page_keys.h"

#include <gtest/gtest.h>

namespace {

using Action = KeyDown::Action;

// One row of the table. For any action other than key the expected Key stays empty, since it is
// not compared.
struct Case {
  const char* name;
  PageKeyEvent event;
  Action action;
  Key expected;
};

}  // namespace

TEST(PageKeys, TranslatesTheKeyEventsOfThePage) {
  // The two flags in an event are Ctrl and Alt. Both together mean AltGr, so the typed character
  // is used as it is; Ctrl alone gives a control code, the letter's place in the alphabet: S is
  // the 19th letter, hence 13h. Ctrl-C is the exception and asks for a break instead of sending
  // 03h. Arrows and F1 to F12 still count as key presses, but carry no character.
  const Case cases[] = {
      {"digit", {"7", "Digit7"}, Action::key, {KeyKind::character, '7'}},
      {"minus", {"-", "Minus"}, Action::key, {KeyKind::character, '-'}},
      {"blank", {" ", "Space"}, Action::key, {KeyKind::character, ' '}},
      // Ж is 86h in CP866, ж A6h, ё F1h: the layout's letter, not the key's position.
      {"Cyrillic capital", {"\xD0\x96", "Semicolon"}, Action::key, {KeyKind::character, 0x86}},
      {"Cyrillic small", {"\xD0\xB6", "Semicolon"}, Action::key, {KeyKind::character, 0xA6}},
      {"yo", {"\xD1\x91", "Backquote"}, Action::key, {KeyKind::character, 0xF1}},
      {"box drawing", {"\xE2\x95\x94", "KeyQ"}, Action::key, {KeyKind::character, 0xC9}},
      {"AltGr character", {"@", "KeyQ", true, true}, Action::key, {KeyKind::character, '@'}},
      {"Enter", {"Enter", "Enter"}, Action::key, {KeyKind::character, 0x0D}},
      {"keypad Enter", {"Enter", "NumpadEnter"}, Action::key, {KeyKind::character, 0x0D}},
      {"Backspace", {"Backspace", "Backspace"}, Action::key, {KeyKind::character, 0x08}},
      {"Tab", {"Tab", "Tab"}, Action::key, {KeyKind::character, 0x09}},
      {"Esc", {"Escape", "Escape"}, Action::key, {KeyKind::character, 0x1B}},
      {"Ctrl-A", {"a", "KeyA", true}, Action::key, {KeyKind::character, 0x01}},
      {"Ctrl-Z", {"z", "KeyZ", true}, Action::key, {KeyKind::character, 0x1A}},
      // In a Russian layout the key of S types ы; Ctrl goes by position.
      {"Ctrl-S in a Russian layout", {"\xD1\x8B", "KeyS", true}, Action::key, {KeyKind::character, 0x13}},
      {"Ctrl-C", {"c", "KeyC", true}, Action::breakKey, {}},
      {"Ctrl-Break", {"Cancel", "Pause", true}, Action::breakKey, {}},
      {"left arrow", {"ArrowLeft", "ArrowLeft"}, Action::key, {KeyKind::noCharacter, 0}},
      {"F1", {"F1", "F1"}, Action::key, {KeyKind::noCharacter, 0}},
      {"F12", {"F12", "F12"}, Action::key, {KeyKind::noCharacter, 0}},
      {"Delete", {"Delete", "Delete"}, Action::key, {KeyKind::noCharacter, 0}},
      {"F13 is no PC key", {"F13", "F13"}, Action::none, {}},
      {"Shift alone", {"Shift", "ShiftLeft"}, Action::none, {}},
      {"dead key", {"Dead", "BracketLeft"}, Action::none, {}},
      {"euro sign, not in CP866", {"\xE2\x82\xAC", "KeyE", true, true}, Action::none, {}},
      {"Ctrl with a digit", {"1", "Digit1", true}, Action::none, {}},
      // A smiley is a CP866 glyph (01h) but no character a key types.
      {"smiley", {"\xE2\x98\xBA", "KeyQ"}, Action::none, {}},
  };
  for (const Case& c : cases) {
    const KeyDown down = translatePageKey(c.event);
    EXPECT_EQ(down.action, c.action) << c.name;
    // The key has a meaning only with this action, so the other rows check the action alone.
    if (c.action == Action::key) {
      EXPECT_EQ(down.key.kind, c.expected.kind) << c.name;
      EXPECT_EQ(down.key.code, c.expected.code) << c.name;
    }
  }
}
