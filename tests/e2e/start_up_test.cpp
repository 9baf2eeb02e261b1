// What mesh3 and mesh3-record carry while they wait at their start where no
// display server can be reached: no window library (SDL, X11, Wayland) and
// no audio library, only the C and C++ run-times and zlib and libpng; one
// thread; and no processor time spent waiting.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <set>
#include <thread>

#include "support/process/child_process.h"
#include "support/process/process_view.h"
#include "support/process/unix_socket.h"
#include "support/program/mesh3_program.h"
#include "support/sample_system.h"
#include "support/scratch_directory.h"
#include "support/terminal/pty_session.h"

namespace e2e {
namespace {

// The run-times, zlib and libpng (the recorder's pictures), and the
// sanitizers' run-times in a sanitizer build.
bool allowedAtStart(const std::string& object) {
  for (const char* allowed : {"ld-linux", "libc.so", "libm.so", "libstdc++.so", "libgcc_s.so", "libz.so",
                              "libpng16.so", "libasan.so", "libubsan.so", "libtsan.so"}) {
    if (object.starts_with(allowed)) {
      return true;
    }
  }
  return false;
}

std::set<std::string> notAllowedIn(pid_t pid) {
  std::set<std::string> extra;
  for (const std::string& object : mappedSharedObjects(pid)) {
    if (!allowedAtStart(object)) {
      extra.insert(object);
    }
  }
  return extra;
}

// The processor time a waiting process uses over a while; 0 for a wait that
// sleeps until something happens.
long ticksWhileWaiting(pid_t pid) {
  const long before = processorTicks(pid);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  return processorTicks(pid) - before;
}

struct Unreachable {
  const char* what;
  std::vector<std::string> environment;
};

class StartWithoutDisplay : public testing::TestWithParam<Unreachable> {};

TEST_P(StartWithoutDisplay, Mesh3WaitsAtThePromptWithNoWindowLibraryNoThreadAndNoProcessorTime) {
  ScratchDirectory directory;
  std::ofstream(directory.path() / "Coef.txt") << sampleCoefficientFile;
  // What a Wayland server that has gone leaves behind.
  const UnixSocket abandoned((directory.path() / "wayland-gone").string(), UnixSocket::Kind::abandoned);
  ASSERT_TRUE(abandoned.ready());
  PtyOptions options = mesh3OnTerminalIn(directory.path());
  for (std::string variable : GetParam().environment) {
    const std::size_t at = variable.find("@DIR@");
    if (at != std::string::npos) {
      variable.replace(at, 5, directory.path().string());
    }
    options.launch.environment.push_back(variable);
  }
  PtySession session(options);
  ASSERT_TRUE(session.waitForText(modePromptShown)) << session.screen().screenText();

  EXPECT_EQ(notAllowedIn(session.pid()), std::set<std::string>{});
  EXPECT_EQ(threadCount(session.pid()), 1);
  EXPECT_EQ(ticksWhileWaiting(session.pid()), 0);

  // The run goes on as on a PC without graphics, loading nothing on the
  // way, to the graphics guard at the end.
  session.sendKeys("2\r");
  ASSERT_TRUE(session.waitForText("50J3 = -3;")) << session.screen().screenText();
  EXPECT_EQ(notAllowedIn(session.pid()), std::set<std::string>{});
  EXPECT_EQ(threadCount(session.pid()), 1);
  session.sendKeys("\r");
  EXPECT_TRUE(session.waitForText("BGI Error: Graphics not initialized (use InitGraph)"));
  EXPECT_EQ(session.waitForExit(), ExitStatus::exitedWith(1));
}

INSTANTIATE_TEST_SUITE_P(
    NoServer, StartWithoutDisplay,
    testing::Values(Unreachable{"NoDisplayNamed", {}},
                    Unreachable{"X11DisplayWithoutSocket", {"DISPLAY=:8765"}},
                    Unreachable{"X11DisplayNotANumber", {"DISPLAY=:zero"}},
                    Unreachable{"WaylandSocketAbandoned", {"WAYLAND_DISPLAY=@DIR@/wayland-gone"}},
                    Unreachable{"WaylandNameWithoutRuntimeDirectory", {"WAYLAND_DISPLAY=wayland-gone"}},
                    Unreachable{"WaylandNameInRuntimeDirectoryAbandoned",
                                {"WAYLAND_DISPLAY=wayland-gone", "XDG_RUNTIME_DIR=@DIR@"}}),
    [](const testing::TestParamInfo<Unreachable>& info) { return std::string(info.param.what); });

TEST(StartWithoutDisplay, RecorderWaitsForItsKeysWithNoWindowLibraryAndNoProcessorTime) {
  ScratchDirectory directory;
  int keys[2];
  ASSERT_EQ(::pipe(keys), 0);
  const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  const pid_t recorder = spawnChild({MESH3_RECORD, {(directory.path() / "screens").string()}, directory.path(),
                                     {"PATH=/usr/bin:/bin", "DISPLAY=:0"}},
                                    {keys[0], nowhere, nowhere});
  ::close(keys[0]);
  ::close(nowhere);
  // Started once it sleeps, reading its keys.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (processState(recorder) != 'S' && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(processState(recorder), 'S');
  EXPECT_EQ(notAllowedIn(recorder), std::set<std::string>{});
  EXPECT_EQ(threadCount(recorder), 1);
  EXPECT_EQ(ticksWhileWaiting(recorder), 0);
  ::close(keys[1]);  // no keys: the mode read meets the end of input
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::optional<ExitStatus> exit;
  while (!(exit = pollChildExit(recorder)) && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!exit) {
    killAndReap(recorder);
  }
  EXPECT_TRUE(exit.has_value());
}

}  // namespace
}  // namespace e2e
