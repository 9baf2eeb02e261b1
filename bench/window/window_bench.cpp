// mesh3_window_bench: the built mesh3 on a pseudo-terminal with its results
// window on a virtual X server (1024x768, scale 1), timed from outside.
//
//   mesh3_window_bench [RUNS]     (10 runs unless told)
//
// For each run: the time from sending the Enter that ends the wait after the
// echo (the solution, the drawing and the window's opening all follow it) to
// the first screenshot of the window that is not all black, polling as fast
// as the X server answers; the median, minimum and maximum are printed. Then
// the peak memory: the largest maximum resident set size among the finished
// runs, as the kernel reports it for reaped children.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "e2e/support/scratch_directory.h"
#include "e2e/support/rgb_picture.h"
#include "window/support/virtual_x_server.h"
#include "window/support/windowed_run.h"

namespace {

constexpr int defaultRuns = 10;
constexpr e2e::Duration frameTimeout = std::chrono::seconds(10);
constexpr e2e::Duration exitTimeout = std::chrono::seconds(5);

// One run; the milliseconds to the first frame, or a negative value if the
// run went wrong (said on standard error).
double timeToFirstFrame(const std::string& display) {
  e2e::ScratchDirectory directory;
  writeSampleCoefficientFile(directory.path());
  WindowedRun run(MESH3_PROGRAM, directory.path(), display);
  if (!run.reachEcho()) {
    std::cerr << "the echo did not appear:\n" << run.session().screen().screenText();
    return -1;
  }
  const auto enter = std::chrono::steady_clock::now();
  run.session().sendKeys("\r");
  const auto frame = run.waitForWindowPicture([](const RgbPicture& shown) { return !shown.allBlack(); }, frameTimeout);
  const auto shown = std::chrono::steady_clock::now();
  if (!frame) {
    std::cerr << "no picture in the window within the time allowed\n";
    return -1;
  }
  run.session().sendKeys("\r");
  const e2e::ExitStatus exit = run.session().waitForExit(exitTimeout);
  if (exit != e2e::ExitStatus::exitedWith(0)) {
    std::cerr << "the run did not end with exit code 0\n";
    return -1;
  }
  return std::chrono::duration<double, std::milli>(shown - enter).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : defaultRuns;
  if (runs < 1) {
    std::cerr << "usage: mesh3_window_bench [RUNS]\n";
    return 64;
  }
  if (!VirtualXServer::installed()) {
    std::cerr << "mesh3_window_bench: Xvfb is not installed\n";
    return 69;
  }
  VirtualXServer server(1024, 768);
  std::vector<double> milliseconds;
  for (int i = 0; i < runs; ++i) {
    const double taken = timeToFirstFrame(server.display());
    if (taken < 0) {
      return 1;
    }
    milliseconds.push_back(taken);
  }
  // Measured while the X server, the one other child, is still running, so
  // only the runs of mesh3 count.
  rusage children{};
  getrusage(RUSAGE_CHILDREN, &children);

  std::sort(milliseconds.begin(), milliseconds.end());
  const std::size_t middle = milliseconds.size() / 2;
  const double median = milliseconds.size() % 2 == 1 ? milliseconds[middle]
                                                      : (milliseconds[middle - 1] + milliseconds[middle]) / 2;
  std::cout << "Enter to first window frame over " << runs << " runs: median " << median << " ms, min "
            << milliseconds.front() << " ms, max " << milliseconds.back() << " ms\n"
            << "peak resident memory of a whole run with the window: " << children.ru_maxrss << " KiB\n";
  return 0;
}
