// Whole runs in-process fed with hostile input: a Coef.txt that is binary,
// enormous or made of overlong tokens, a coefficient file that cannot be read,
// overlong console lines, and damaged graphics driver files. Each must end in
// the stop the program gives it, with what that stop shows.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "dialogue/run_program_to_exit.h"
#include "driver_directory.h"
#include "platform/headless/headless_graphics_display.h"
#include "platform/headless/scripted_keyboard.h"
#include "platform/pc.h"
#include "platform/pc_screen/text_cell_screen.h"
#include "platform/video_adapter.h"
#include "runtime/cp866_text.h"
#include "screen/graphics_library.h"
#include "support/child_run.h"
#include "support/headless_run.h"
#include "support/in_scratch_directory.h"
#include "support/sample_system.h"
#include "support/test_names.h"

namespace {

using namespace std::string_literals;

const std::string guardLine(GraphicsLibrary::notInitializedText);

// The rows below the mode prompt: the typed mode, then what followed.
std::vector<std::string> rowsAfterPrompt(const HeadlessRun& run) {
  if (run.rows.size() < 2) return {};
  return {run.rows.begin() + 2, run.rows.end()};
}

std::vector<std::string> joined(std::vector<std::string> first, const std::vector<std::string>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// `digit` at the end of a run of zeros: a 64-character token worth `digit`.
std::string paddedDigit(char digit, std::size_t length = 64) { return std::string(length - 1, '0') + digit; }

std::string randomBytes(std::size_t count, std::uint32_t seed) {
  std::mt19937 generator(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
  return bytes;
}

// Ten thousand digits without a break: 156 tokens of 64 and one of 16. The
// first twelve tokens are worth 1 0 0 0 1 0 0 0 1 4 5 6; the rest are 9s.
std::string tenThousandDigits() {
  std::string digits;
  for (const char value : std::string("100010001456")) digits += paddedDigit(value);
  while (digits.size() + 64 <= 10000) digits += paddedDigit('9');
  digits += std::string(10000 - digits.size(), '9');
  return digits;
}

struct CoefficientFileCase {
  std::string what;
  std::string contents;
  int exitCode;
  std::vector<std::string> rows;  // below the mode prompt
  std::string messageStart;       // of what goes to standard error
};

void PrintTo(const CoefficientFileCase& c, std::ostream* out) { *out << c.what; }

class HostileCoefficientFile : public InScratchDirectory, public testing::WithParamInterface<CoefficientFileCase> {};

TEST_P(HostileCoefficientFile, EndsInTheStopItCalls) {
  const CoefficientFileCase& c = GetParam();
  writeFile("Coef.txt", c.contents);
  const HeadlessRun run = runHeadless("2\r\r");
  EXPECT_EQ(run.exitCode, c.exitCode);
  EXPECT_EQ(rowsAfterPrompt(run), c.rows);
  EXPECT_TRUE(run.message.starts_with(c.messageStart)) << run.message;
}

// Without a graphics display a solved system ends in the guard after the
// wait: the Enter's empty row, then the guard's line.
const std::vector<std::string> solvedThenGuard = {"", guardLine};

INSTANTIATE_TEST_SUITE_P(
    Contents, HostileCoefficientFile,
    testing::Values(
        // The first token of these bytes (seed 7) is binary junk: invalid.
        CoefficientFileCase{"random bytes", randomBytes(4096, 7), 106, {"2"}, "Runtime error 106 at "},
        CoefficientFileCase{"NUL bytes between the numbers",
                            "30\0-10\0\0" "0\0-10\0" "40\0-20\0" "0\0-20\0" "50\0" "5\0" "0\0-3\0"s,
                            1, joined(joined({"2"}, sampleEcho), solvedThenGuard), ""},
        CoefficientFileCase{"a megabyte of blanks on the first line", std::string(1 << 20, ' ') + sampleOnOneLine, 1,
                            joined(joined({"2"}, sampleEcho), solvedThenGuard), ""},
        CoefficientFileCase{"a first token of 64 characters", std::string(62, '0') + "30" + sampleOnOneLine.substr(2),
                            1, joined(joined({"2"}, sampleEcho), solvedThenGuard), ""},
        // The 65th character, 5, is the second number.
        CoefficientFileCase{"a first token of 65 characters",
                            std::string(62, '0') + "305 0 -10 40 -20 0 -20 50 5 0 -3", 1,
                            joined({"2", "30J1 +  5J2 =  5;", " - 10J1 + 40J2 - 20J3 =  0;", " - 20J2 + 50J3 = -3;"},
                                   solvedThenGuard),
                            ""},
        CoefficientFileCase{"a token of ten thousand digits", tenThousandDigits() + " 7 7", 1,
                            joined({"2", " 1J1 =  4;", " +  1J2 =  5;", " +  1J3 =  6;"}, solvedThenGuard), ""},
        CoefficientFileCase{"a 64-digit number too large for a real", std::string(64, '1') + " 1 1", 106, {"2"},
                            "Runtime error 106 at "}),
    nameFromWhat<CoefficientFileCase>);

class UnreadableCoefficientFile : public InScratchDirectory {};

TEST_F(UnreadableCoefficientFile, ADirectoryOfThatNameIsAccessDenied) {
  std::filesystem::create_directory("Coef.txt");
  const HeadlessRun run = runHeadless("2\r\r");
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_TRUE(run.message.starts_with("Runtime error 005 at ")) << run.message;
  EXPECT_EQ(rowsAfterPrompt(run), std::vector<std::string>{"2"});
}

// A headless run's exit code and message, from a child.
ChildRun headlessRunInChild(const std::string& keys, ChildUser user = ChildUser::same) {
  return runInChild(
      [&keys] {
        const HeadlessRun run = runHeadless(keys);
        return ChildRun{run.exitCode, run.message};
      },
      user);
}

TEST_F(UnreadableCoefficientFile, AFileWithoutReadPermissionIsAccessDenied) {
  writeFile("Coef.txt", sampleOnOneLine);
  ASSERT_EQ(::chmod("Coef.txt", 0200), 0);
  // The unprivileged user must be able to reach the file, only not read it.
  ASSERT_EQ(::chmod(directory().c_str(), 0755), 0);
  const ChildRun run = headlessRunInChild("2\r\r", ChildUser::unprivilegedInsteadOfRoot);
  ASSERT_NE(run.exitCode, couldNotDropRoot);
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_TRUE(run.text.starts_with("Runtime error 005 at ")) << run.text;
}

// Only plain files are read: a pipe nobody writes to would hold up the open,
// and a device like /dev/zero would feed blanks for ever.
TEST_F(UnreadableCoefficientFile, APipeOrADeviceIsAccessDeniedAtOnce) {
  ASSERT_EQ(::mkfifo("fifo", 0644), 0);
  for (const char* target : {"fifo", "/dev/zero", "/dev/null"}) {
    std::filesystem::remove("Coef.txt");
    std::filesystem::create_symlink(target, "Coef.txt");
    const ChildRun run = headlessRunInChild("2\r\r");
    EXPECT_EQ(run.exitCode, 5) << target;
    EXPECT_TRUE(run.text.starts_with("Runtime error 005 at ")) << target << ": " << run.text;
  }
}

class OverlongConsoleLine : public InScratchDirectory {};

TEST_F(OverlongConsoleLine, KeysPastTheHundredTwentySixthAreDroppedSilently) {
  // Mode 3, then junk that the mode's line end discards; 200 characters typed.
  const std::string typed = "3 " + std::string(198, 'x');
  HeadlessPc pc(typed + "\r\r");
  const RunOutcome outcome = runProgramToExit(pc.pc, ProgramSettings{"/nonexistent"});
  EXPECT_EQ(pc.screen.bellCount(), 0);
  // 126 characters kept: a full row of 80 and 46 on the next.
  EXPECT_EQ(pc.screen.rowText(2), typed.substr(0, 80));
  EXPECT_EQ(pc.screen.rowText(3), typed.substr(80, 46));
  EXPECT_EQ(pc.screen.rowText(4), " =  0;");
  EXPECT_EQ(outcome.exitCode, 200);
}

TEST_F(OverlongConsoleLine, ATypedNumberOf126CharactersIsTwoTokens) {
  // 64 characters worth 30 and 62 worth -10: a[1,1] and a[1,2] from one line.
  const std::string number = std::string(62, '0') + "30" + "-" + std::string(59, '0') + "10";
  ASSERT_EQ(number.size(), 126u);
  HeadlessPc pc("1\r" + number + "\r0 -10 40 -20 0 -20 50 5 0 -3\r\r");
  const RunOutcome outcome = runProgramToExit(pc.pc, ProgramSettings{"/nonexistent"});
  const std::string prompt = " a[1,1] = ";
  EXPECT_EQ(pc.screen.rowText(4), prompt + number.substr(0, 80 - prompt.size()));
  EXPECT_EQ(pc.screen.rowText(5), number.substr(80 - prompt.size()));
  EXPECT_EQ(pc.screen.rowText(6).substr(0, 20), " a[1,2] =  a[1,3] = ");
  const std::string screen = pc.screen.screenText();
  EXPECT_NE(screen.find(sampleEcho[0] + "\n" + sampleEcho[1] + "\n" + sampleEcho[2] + "\n"), std::string::npos)
      << screen;
  EXPECT_EQ(outcome.exitCode, 1);
}

// A whole PC with a graphics display that the detection finds.
struct PcWithDisplay {
  explicit PcWithDisplay(std::string_view keys) : keyboard(keys) {}

  TextCellScreen screen;
  ScriptedKeyboard keyboard;
  HeadlessGraphicsDisplay display;
  VideoAdapter video{screen, display};
  Pc pc{video, keyboard};
};

using Image = std::vector<std::uint8_t>;

Image builtDriver() {
  std::ifstream in(std::filesystem::path(builtDriverDirectory) / "EGAVGA.BGI", std::ios::binary);
  return Image(std::istreambuf_iterator<char>(in), {});
}

class DriverFileOfTheRightName : public InScratchDirectory {
 protected:
  void SetUp() override {
    InScratchDirectory::SetUp();
    // The sample system, solved, then the results screen.
    writeFile("Coef.txt", sampleOnOneLine);
  }
  void placeDriver(const Image& image) {
    writeFile("EGAVGA.BGI", std::string(image.begin(), image.end()));
  }
  RunOutcome run(PcWithDisplay& pc) { return runProgramToExit(pc.pc, ProgramSettings{directory().string()}); }
};

// What the decoder finds wrong is driver_format_test's; here one damaged
// file stands for them all in a whole run.
TEST_F(DriverFileOfTheRightName, ThatIsDamagedEndsInTheGuard) {
  Image image = builtDriver();
  image.back() ^= 0x01;  // the checksum
  placeDriver(image);
  PcWithDisplay pc("2\r\r\r");
  const RunOutcome outcome = run(pc);
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.message, "");
  EXPECT_EQ(pc.display.timesEntered(), 0);
  EXPECT_EQ(pc.screen.rowText(3), sampleEcho[0]);
  EXPECT_EQ(pc.screen.rowText(6), "");
  EXPECT_EQ(pc.screen.rowText(7), guardLine);
  EXPECT_EQ(pc.screen.rowText(8), "");
}

TEST_F(DriverFileOfTheRightName, ThatIsADirectoryEndsInTheGuard) {
  std::filesystem::create_directory("EGAVGA.BGI");
  PcWithDisplay pc("2\r\r\r");
  EXPECT_EQ(run(pc).exitCode, 1);
  EXPECT_EQ(pc.screen.rowText(7), guardLine);
}

TEST_F(DriverFileOfTheRightName, ThatIsAPipeEndsInTheGuardAtOnce) {
  ASSERT_EQ(::mkfifo("EGAVGA.BGI", 0644), 0);
  const ChildRun outcome = runInChild([this] {
    PcWithDisplay pc("2\r\r\r");
    return ChildRun{run(pc).exitCode, pc.screen.rowText(7)};
  });
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.text, guardLine);
}

// Sparse: a terabyte that takes no room on the disk.
TEST_F(DriverFileOfTheRightName, ThatIsATerabyteLongEndsInTheGuardAtOnce) {
  writeFile("EGAVGA.BGI", "");
  std::filesystem::resize_file("EGAVGA.BGI", std::uintmax_t{1} << 40);
  PcWithDisplay pc("2\r\r\r");
  EXPECT_EQ(run(pc).exitCode, 1);
  EXPECT_EQ(pc.screen.rowText(7), guardLine);
}

TEST_F(DriverFileOfTheRightName, ThatIsTheBuiltDriverShowsTheResults) {
  placeDriver(builtDriver());
  PcWithDisplay pc("2\r\r\r");
  const RunOutcome outcome = run(pc);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.message, "");
  EXPECT_EQ(pc.display.timesEntered(), 1);
  EXPECT_FALSE(pc.display.inGraphicsMode());
  EXPECT_EQ(pc.screen.screenText(), "");  // the text mode comes back empty
  // The currents were drawn in green on the right of the screen.
  int green = 0;
  for (int y = 100; y < 150; ++y) {
    for (int x = 480; x < 640; ++x) green += pc.video.framebuffer().at(x, y) == 2;
  }
  EXPECT_GT(green, 0);
}

}  // namespace
