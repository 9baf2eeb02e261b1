/*
 * Plays a fixed script as keyboard input and checks the keys, the end of input and the stop
 * requests. Stops are scheduled by the number of keys read, so each test reads up to that count
 * and then asks pendingStop.
 */
#include "platform/headless/scripted_keyboard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The script's keys as text, Enter shown as '|', until the end of input.
std::string typeAll(ScriptedKeyboard& keyboard) {
  std::string keys;
  for (Key key = keyboard.readKey(); key.kind != KeyKind::endOfInput; key = keyboard.readKey()) {
    keys += key.code == 0x0D ? '|' : static_cast<char>(key.code);
  }
  return keys;
}

TEST(ScriptedKeyboard, CrLfAndCrLfAreEachOneEnter) {
  // CR followed by LF is one Enter, but LF followed by CR is two: the closing LF LF CR CR gives
  // four.
  ScriptedKeyboard keyboard("a\r\nb\rc\nd\n\n\r\r");
  EXPECT_EQ(typeAll(keyboard), "a|b|c|d||||");
}

TEST(ScriptedKeyboard, AfterTheScriptEveryReadIsTheEndOfInput) {
  ScriptedKeyboard keyboard("1");
  keyboard.addKey({KeyKind::noCharacter, 0});
  EXPECT_EQ(keyboard.readKey().code, '1');
  EXPECT_EQ(keyboard.readKey().kind, KeyKind::noCharacter);
  EXPECT_EQ(keyboard.readKey().kind, KeyKind::endOfInput);
  EXPECT_EQ(keyboard.readKey().kind, KeyKind::endOfInput);
  // The two reads at the end of input are not counted.
  EXPECT_EQ(keyboard.keysRead(), 2u);
}

TEST(ScriptedKeyboard, TheBreakKeyArrivesAfterTheChosenKeyAndIsClearedByDiscarding) {
  ScriptedKeyboard keyboard("abc");
  keyboard.requestBreakAfter(2);
  keyboard.readKey();
  EXPECT_EQ(keyboard.pendingStop(), StopRequest::none);
  keyboard.readKey();
  EXPECT_EQ(keyboard.pendingStop(), StopRequest::breakKey);
  keyboard.discardPending();
  EXPECT_EQ(keyboard.pendingStop(), StopRequest::none);
  // Discarding clears the stop request but leaves the rest of the script to be read.
  EXPECT_EQ(keyboard.readKey().code, 'c');
}

TEST(ScriptedKeyboard, ATerminationCarriesItsExitCodeAndOutranksTheBreakKey) {
  ScriptedKeyboard keyboard("ab");
  // A count of 0 makes the request pending before any key is read.
  keyboard.requestBreakAfter(0);
  keyboard.requestTerminationAfter(1, 143);
  EXPECT_EQ(keyboard.pendingStop(), StopRequest::breakKey);
  keyboard.readKey();
  // Both requests are due after one key, and the termination wins.
  EXPECT_EQ(keyboard.pendingStop(), StopRequest::terminate);
  EXPECT_EQ(keyboard.terminationExitCode(), 143);
}

}  // namespace
