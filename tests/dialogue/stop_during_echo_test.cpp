// A break key or a termination that arrives while the equations are being
// echoed stops the run at the next screen write, before the wait for Enter.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogue/run_program_to_exit.h"
#include "platform/headless/scripted_keyboard.h"
#include "platform/pc.h"
#include "platform/pc_screen/text_cell_screen.h"
#include "platform/video_adapter.h"
#include "support/in_scratch_directory.h"
#include "support/sample_system.h"
#include "support/unavailable_graphics_display.h"

namespace {

// The headless screen, with a hook called for every byte written to it.
class WatchedScreen final : public TextScreen {
 public:
  std::function<void(std::uint8_t)> onByte;

  void writeByte(std::uint8_t byte, std::uint8_t attribute) override {
    screen.writeByte(byte, attribute);
    if (onByte) onByte(byte);
  }
  void clear(std::uint8_t attribute) override { screen.clear(attribute); }
  std::uint8_t startupAttribute() const override { return screen.startupAttribute(); }
  void flush() override { screen.flush(); }

  TextCellScreen screen;
};

enum class Request { breakKey, terminate };

struct EchoStopCase {
  const char* what;
  std::string keys;   // the mode, the coefficients if typed, then the Enter of the wait
  Request request;
  int terminationCode;  // for a termination: the code its signal asks for
  int exitCode;
  std::vector<std::string> rowsAfterEcho;  // below the first echoed equation
  const char* message;
};

class StopDuringEcho : public InScratchDirectory, public testing::WithParamInterface<EchoStopCase> {};

TEST_P(StopDuringEcho, StopsRightThereWithItsExitCode) {
  const EchoStopCase& c = GetParam();
  writeFile("Coef.txt", sampleOnOneLine);
  WatchedScreen watched;
  ScriptedKeyboard keyboard(c.keys);
  UnavailableGraphicsDisplay graphics;
  VideoAdapter video{watched, graphics};
  Pc pc{video, keyboard};
  // The first ';' ends the first echoed equation: the request arrives then,
  // at the number of keys read so far.
  std::size_t keysAtTheEcho = 0;
  watched.onByte = [&](std::uint8_t byte) {
    if (byte != ';' || keysAtTheEcho != 0) return;
    keysAtTheEcho = keyboard.keysRead();
    if (c.request == Request::breakKey) {
      keyboard.requestBreakAfter(keysAtTheEcho);
    } else {
      keyboard.requestTerminationAfter(keysAtTheEcho, c.terminationCode);
    }
  };

  const RunOutcome outcome = runProgramToExit(pc, ProgramSettings{"/nonexistent"});
  EXPECT_EQ(outcome.exitCode, c.exitCode);
  EXPECT_EQ(outcome.message, c.message);
  // Every key but the Enter of the wait was read before the echo; that one never is.
  const std::size_t enterOfTheWait = 1;
  EXPECT_EQ(keyboard.keysRead(), keysAtTheEcho);
  EXPECT_EQ(keysAtTheEcho + enterOfTheWait, std::string(c.keys).size());

  const std::string screen = watched.screen.screenText();
  const std::string firstEquation = "30J1 - 10J2 =  5;\n";
  const auto echoAt = screen.find(firstEquation);
  ASSERT_NE(echoAt, std::string::npos) << screen;
  std::string expectedAfter;
  for (const std::string& row : c.rowsAfterEcho) expectedAfter += row + "\n";
  EXPECT_EQ(screen.substr(echoAt + firstEquation.size()), expectedAfter) << screen;
}

const char* const fileMode = "2\r\r";
const std::string keyboardMode = "1\r" + sampleOnOneLine + "\r\r";

INSTANTIATE_TEST_SUITE_P(
    Requests, StopDuringEcho,
    testing::Values(
        EchoStopCase{"BreakInFileMode", fileMode, Request::breakKey, 0, 255, {"^C"}, ""},
        EchoStopCase{"BreakInKeyboardMode", keyboardMode, Request::breakKey, 0, 255, {"^C"}, ""},
        EchoStopCase{"TerminationInFileMode", fileMode, Request::terminate, 143, 143, {},
                     "mesh3: stopped by a signal\n"},
        EchoStopCase{"HangupInKeyboardMode", keyboardMode, Request::terminate, 129, 129, {},
                     "mesh3: stopped by a signal\n"}),
    [](const testing::TestParamInfo<EchoStopCase>& info) { return info.param.what; });

}  // namespace
