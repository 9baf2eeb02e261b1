#include "platform/headless/recording_keyboard.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/scripted_keyboard.h"

// Each line wait is marked "|" in front of the key read after it.
TEST(RecordingKeyboard, MarksTheFirstReadAndEveryReadAfterAnEnter) {
  ScriptedKeyboard script("12\r\r3\r");
  std::string trace;
  RecordingKeyboard keyboard(script, [&trace] { trace += '|'; });
  for (Key key = keyboard.readKey(); key.kind != KeyKind::endOfInput; key = keyboard.readKey()) {
    trace += key.code == 0x0D ? 'E' : static_cast<char>(key.code);
  }
  // The read that found the script used up was a line wait too.
  EXPECT_EQ(trace, "|12E|E|3E|");
}

TEST(RecordingKeyboard, PassesStopRequestsAndDiscardsThrough) {
  ScriptedKeyboard script("a");
  script.requestBreakAfter(1);
  RecordingKeyboard keyboard(script, [] {});
  EXPECT_EQ(keyboard.pendingStop(), StopRequest::none);
  keyboard.readKey();
  EXPECT_EQ(keyboard.pendingStop(), StopRequest::breakKey);
  keyboard.discardPending();
  EXPECT_EQ(keyboard.pendingStop(), StopRequest::none);
}
