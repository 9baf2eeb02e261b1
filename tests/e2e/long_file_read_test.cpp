// A Coef.txt that takes minutes to read (a huge sparse file: gigabytes of
// NUL bytes, which only separate numbers) must not hold the run when the
// user or the system asks it to end: the stop comes between two refills of
// the file's buffer, with the code it has at a prompt.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/program/mesh3_program.h"
#include "support/scratch_directory.h"
#include "support/terminal/pty_session.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

struct StopDuringRead {
  std::string name;
  int signal;        // 0: none, the keys below instead
  std::string keys;  // typed at the terminal
  ExitStatus exit;
};

void PrintTo(const StopDuringRead& stop, std::ostream* out) { *out << stop.name; }

const StopDuringRead stops[] = {
    {"Sigterm", SIGTERM, "", ExitStatus::exitedWith(128 + SIGTERM)},
    {"Sighup", SIGHUP, "", ExitStatus::exitedWith(128 + SIGHUP)},
    {"Sigint", SIGINT, "", ExitStatus::exitedWith(255)},
    {"CtrlCTyped", 0, "\x03", ExitStatus::exitedWith(255)},
};

class LongFileRead : public testing::TestWithParam<StopDuringRead> {};

TEST_P(LongFileRead, EndsSoonAfterAStopIsAskedFor) {
  const StopDuringRead& stop = GetParam();
  ScratchDirectory directory;
  {
    std::ofstream(directory.path() / "Coef.txt");
  }
  std::filesystem::resize_file(directory.path() / "Coef.txt", 16ULL << 30);  // 16 GB, stored as nothing
  PtySession session(mesh3OnTerminalIn(directory.path()));
  ASSERT_TRUE(session.waitForText(modePromptShown)) << session.screen().screenText();
  session.sendKeys("2\r");
  std::this_thread::sleep_for(300ms);
  ASSERT_EQ(session.waitForExit(Duration{0}), ExitStatus::timedOut()) << "the file was read at once";
  if (stop.signal != 0) {
    session.sendSignal(stop.signal);
  }
  session.sendKeys(stop.keys);
  EXPECT_EQ(session.waitForExit(2s), stop.exit);
  EXPECT_EQ(*session.settingsAfterExit(), session.settingsBeforeStart());
}

INSTANTIATE_TEST_SUITE_P(Mesh3, LongFileRead, testing::ValuesIn(stops),
                         [](const testing::TestParamInfo<StopDuringRead>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
