// A disk fault in the middle of Coef.txt (a preloaded library makes the
// system's read fail at a chosen byte) stops the run at the very number read
// that needs that byte, with the bytes before it read: the file is read from
// the system in large pieces, and a failure still waits its turn. Which read
// statement stopped shows in the run-time error's location, which is also
// where an invalid number at the same place stops.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/process/piped_run.h"
#include "support/program/mesh3_program.h"
#include "support/scratch_directory.h"

namespace e2e {
namespace {

// Eight numbers, blank lines to `ninthAt`, the ninth number (a[3,3]) there,
// blank lines to `rightSidesAt`, then the right-hand sides.
std::string coefficients(std::size_t ninthAt, const std::string& ninth, std::size_t rightSidesAt,
                         const std::string& rightSides) {
  std::string text = "1 2 3\r\n4 5 6\r\n7 8 ";
  text.resize(ninthAt, '\n');
  text += ninth + " ";
  text.resize(rightSidesAt, ' ');
  return text + rightSides + "\r\n";
}

struct Stop {
  int code = 0;
  std::string location;
};

// The run-time error the run in `directory` stopped with.
Stop runtimeStopOf(const ScratchDirectory& directory, const std::string& text, const std::string& faultAt = "") {
  directory.write("Coef.txt", text);
  std::vector<std::string> environment = {"LANG=C.UTF-8", "PATH=/usr/bin:/bin"};
  if (!faultAt.empty()) {
    environment.push_back(std::string("LD_PRELOAD=") + MESH3_FAILING_READ);
    environment.push_back("MESH3_READ_FAULT_AT=" + faultAt);
    environment.push_back("ASAN_OPTIONS=verify_asan_link_order=0");
  }
  const PipedResult run = runPiped({MESH3_PROGRAM, {}, directory.path(), environment}, "2\n\n\n");
  std::smatch found;
  if (!std::regex_search(run.errorOutput, found, std::regex("Runtime error (\\d{3}) at ([0-9A-F]{4}:[0-9A-F]{4})"))) {
    ADD_FAILURE() << "no run-time error: " << run.errorOutput;
    return {};
  }
  return {std::stoi(found[1]), found[2]};
}

constexpr std::size_t ninthAt = 99'990;  // past the first 64 KiB piece
constexpr std::size_t faultAt = 100'000;

TEST(FileReadFault, StopsAtTheReadThatNeedsTheFailingByte) {
  ScratchDirectory directory;
  const std::string file = coefficients(ninthAt, "9", faultAt + 10, "5 0 -3");
  const Stop atRightSide = runtimeStopOf(directory, file, std::to_string(faultAt));
  const Stop atNinth = runtimeStopOf(directory, file, std::to_string(ninthAt));
  const Stop invalidRightSide = runtimeStopOf(directory, coefficients(ninthAt, "9", faultAt + 10, "x 0 -3"));
  const Stop invalidNinth = runtimeStopOf(directory, coefficients(ninthAt, "x", faultAt + 10, "5 0 -3"));
  constexpr int deviceReadFault = 161;
  EXPECT_EQ(atRightSide.code, deviceReadFault);
  EXPECT_EQ(atNinth.code, deviceReadFault);
  // The ninth number, just before the faulty byte, was read: the fault stops
  // the first right-hand side's read, not the ninth's.
  EXPECT_EQ(atRightSide.location, invalidRightSide.location);
  EXPECT_EQ(atNinth.location, invalidNinth.location);
  EXPECT_NE(atRightSide.location, atNinth.location);
}

}  // namespace
}  // namespace e2e
