// Files that are not what the programs expect, and limits of the system:
// each ends with a clear message and a code of its own, never a crash.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/process/piped_run.h"
#include "support/program/mesh3_program.h"
#include "support/scratch_directory.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// ASSERT_ macros return from the enclosing function, so this one has to be void. A failed step
// leaves only this helper: the failure is recorded, and the preparing lambda still returns its
// launch.
void bindSocketAt(const fs::path& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The comparison is strict to keep one byte for the closing zero. With the 108 bytes Linux gives
  // sun_path, a path of up to 107 characters fits. copy() adds no zero itself; it comes from the
  // zeroed address.
  ASSERT_LT(path.string().size(), sizeof address.sun_path);
  path.string().copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(fd);  // the socket file stays
}

const std::vector<std::string> plainEnvironment = {"LANG=C.UTF-8", "PATH=/usr/bin:/bin"};

struct OddCase {
  std::string name;
  // Prepares the directory and says what to run there.
  std::function<LaunchSpec(const fs::path&)> prepare;
  std::string input;
  ExitStatus exit;
  // A pattern, so a dot meant literally is escaped, as in the file size case.
  std::string errorPattern;  // all of standard error
  std::vector<std::string> absentAfterwards;  // files the run must not leave behind
  bool underAFileSizeLimit = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the object's
// raw bytes.
void PrintTo(const OddCase& c, std::ostream* out) { *out << c.name; }

const OddCase oddCases[] = {
    {"SocketNamedCoefTxtIsAccessDenied",
     [](const fs::path& dir) {
       bindSocketAt(dir / "Coef.txt");
       return LaunchSpec{MESH3_PROGRAM, {}, dir, plainEnvironment};
     },
     "2\n",
     ExitStatus::exitedWith(5),
     explainedRuntimeErrorPattern(5),
     {}},
    {"FifoNamedCoefTxtIsAccessDenied",
     [](const fs::path& dir) {
       // EXPECT_, because ASSERT_'s bare return does not compile in a lambda that returns a value.
       // A plain blocking open of a FIFO for reading waits until a writer comes, and none does
       // here, so this case also needs the program to end by itself.
       EXPECT_EQ(mkfifo((dir / "Coef.txt").c_str(), 0600), 0);
       return LaunchSpec{MESH3_PROGRAM, {}, dir, plainEnvironment};
     },
     "2\n",
     ExitStatus::exitedWith(5),
     explainedRuntimeErrorPattern(5),
     {}},
    {"RecorderWithADirectoryForItsKeys",
     [](const fs::path& dir) {
       fs::create_directory(dir / "keys");
       return LaunchSpec{MESH3_RECORD, {"out", "keys"}, dir, plainEnvironment};
     },
     "",
     ExitStatus::exitedWith(66),
     "mesh3-record: cannot read the keys from keys: Is a directory\n",
     {}},
    {"RecorderWithAnEmptyKeyFile",
     [](const fs::path& dir) {
       std::ofstream(dir / "keys").close();
       return LaunchSpec{MESH3_RECORD, {"out", "keys"}, dir, plainEnvironment};
     },
     "",
     ExitStatus::exitedWith(254),
     "mesh3-record: the keys ran out before the program finished: keys holds none\n",
     {}},
    {"RecorderPastTheFileSizeLimitSaysSo",
     [](const fs::path& dir) {
       std::ofstream(dir / "keys") << "1\r";
       // The limit is set in the child shell, so the test process and the keys file written above
       // are not bound by it. With 0 a file can still be created but not take a byte, hence the
       // check for a leftover. exec puts the recorder in the shell's place, so the exit status is
       // its own.
       return LaunchSpec{"/bin/bash",
                         {"-c", std::string("ulimit -f 0; exec '") + MESH3_RECORD + "' out keys"},
                         dir,
                         plainEnvironment};
     },
     "",
     ExitStatus::exitedWith(73),
     "mesh3-record: cannot write out/text-001\\.txt\n",
     {"out/text-001.txt"},
     true},
};

class OddFiles : public testing::TestWithParam<OddCase> {};

TEST_P(OddFiles, EndWithAClearMessageAndTheirCode) {
  const OddCase& c = GetParam();
#ifdef __SANITIZE_THREAD__
  if (c.underAFileSizeLimit) {
    GTEST_SKIP() << "ThreadSanitizer's run-time is itself stopped by the limit before the program starts";
  }
#endif
  ScratchDirectory directory;
  const LaunchSpec launch = c.prepare(directory.path());
  const PipedResult run = runPiped(launch, c.input);
  EXPECT_EQ(run.exit, c.exit) << run.errorOutput;
  EXPECT_TRUE(matchesWhole(run.errorOutput, c.errorPattern)) << run.errorOutput;
  for (const std::string& name : c.absentAfterwards) {
    EXPECT_FALSE(fs::exists(directory.path() / name)) << name << " was left behind";
  }
}

// GoogleTest accepts only letters, digits and underscores in these names, and each must be unique.
INSTANTIATE_TEST_SUITE_P(Programs, OddFiles, testing::ValuesIn(oddCases),
                         [](const testing::TestParamInfo<OddCase>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
