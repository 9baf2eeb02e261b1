// mesh3_window_bench: mesh3's results window on a virtual X server (1024x768,
// scale 1), timed from outside the program.
//
//   mesh3_window_bench [RUNS]     (10 runs unless told)
//
// 1. Enter to the first frame: the built mesh3 on a pseudo-terminal, from
//    sending the Enter that ends the wait after the echo (the solution, the
//    drawing and the window's opening all follow it) to the first screenshot
//    of the window that is not all black, polling as fast as the X server
//    answers. Timed with the program at rest before that Enter (its window
//    module loaded in the background while the dialogue waited, as it is
//    for a user, who takes longer to press Enter than that takes), and with
//    the Enter sent the moment the echo shows. Target: a median of at most
//    40 ms at rest.
// 2. The peak memory of a windowed run (mesh3's largest resident set while
//    its results are shown). Target: at most 40 MiB.
// 3. The steps of a first frame one by one, each run in a fresh process
//    (window_steps.h), through the window's surface as the module draws and
//    through SDL's renderer for comparison.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/pictures/rgb_picture.h"
#include "support/process/process_view.h"
#include "support/program/windowed_run.h"
#include "support/scratch_directory.h"
#include "support/x_server/virtual_x_server.h"
#include "window_steps.h"

namespace {

constexpr int defaultRuns = 10;
constexpr e2e::Duration frameTimeout = std::chrono::seconds(10);
constexpr e2e::Duration exitTimeout = std::chrono::seconds(5);
constexpr e2e::Duration restTimeout = std::chrono::seconds(10);

enum class EnterWhen { atRest, atOnce };

struct WindowedRunFigures {
  double enterToFrame = -1;  // milliseconds; negative if the run went wrong
  long peakKiB = 0;
};

// The program at rest: its window module loaded and the loader thread gone.
bool waitUntilAtRest(pid_t pid) {
  const auto deadline = e2e::Clock::now() + restTimeout;
  while (e2e::Clock::now() < deadline) {
    if (e2e::mappedSharedObjects(pid).contains("mesh3-window.so") && e2e::threadCount(pid) == 1) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

WindowedRunFigures windowedRun(const std::string& display, EnterWhen when) {
  WindowedRunFigures figures;
  ScratchDirectory directory;
  writeSampleCoefficientFile(directory.path());
  WindowedRun run(MESH3_PROGRAM, directory.path(), display);
  if (!run.reachEcho()) {
    std::fprintf(stderr, "the echo did not appear:\n%s", run.session().screen().screenText().c_str());
    return figures;
  }
  if (when == EnterWhen::atRest && !waitUntilAtRest(run.session().pid())) {
    std::fprintf(stderr, "the window module was not loaded while the dialogue waited\n");
    return figures;
  }
  const auto enter = e2e::Clock::now();
  run.session().sendKeys("\r");
  const auto frame = run.waitForWindowPicture([](const RgbPicture& shown) { return !shown.allBlack(); }, frameTimeout);
  const auto shown = e2e::Clock::now();
  if (!frame) {
    std::fprintf(stderr, "no picture in the window within the time allowed\n");
    return figures;
  }
  figures.peakKiB = e2e::peakResidentKiB(run.session().pid());
  run.session().sendKeys("\r");
  if (run.session().waitForExit(exitTimeout) != e2e::ExitStatus::exitedWith(0)) {
    std::fprintf(stderr, "the run did not end with exit code 0\n");
    return figures;
  }
  figures.enterToFrame = std::chrono::duration<double, std::milli>(shown - enter).count();
  return figures;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void printSpread(const char* what, const std::vector<double>& milliseconds) {
  std::printf("  %-36s median %6.1f ms, min %6.1f, max %6.1f\n", what, median(milliseconds),
              *std::min_element(milliseconds.begin(), milliseconds.end()),
              *std::max_element(milliseconds.begin(), milliseconds.end()));
}

bool printSteps(const std::string& display, DrawingPath path, int runs) {
  std::vector<std::vector<double>> steps(windowStepNames.size());
  for (int run = 0; run < runs; ++run) {
    const WindowStepTimes times = timeWindowSteps(display, path);
    if (times.front() < 0) {
      std::fprintf(stderr, "a run of the window's steps failed\n");
      return false;
    }
    for (std::size_t step = 0; step < times.size(); ++step) {
      steps[step].push_back(times[step]);
    }
  }
  std::printf("steps of a first frame through %s, over %d fresh processes:\n",
              path == DrawingPath::windowSurface ? "the window's surface (acceleration off)" : "SDL's renderer",
              runs);
  double total = 0;
  for (std::size_t step = 0; step < steps.size(); ++step) {
    printSpread(windowStepNames[step], steps[step]);
    total += median(steps[step]);
  }
  std::printf("  %-36s        %6.1f ms\n", "sum of the medians", total);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : defaultRuns;
  if (runs < 1) {
    std::fprintf(stderr, "usage: mesh3_window_bench [RUNS]\n");
    return 64;
  }
  if (!VirtualXServer::installed()) {
    std::fprintf(stderr, "mesh3_window_bench: Xvfb is not installed\n");
    return 69;
  }
  VirtualXServer server(1024, 768);
  std::vector<double> atRest, atOnce;
  long peakKiB = 0;
  for (int i = 0; i < runs; ++i) {
    for (const EnterWhen when : {EnterWhen::atRest, EnterWhen::atOnce}) {
      const WindowedRunFigures figures = windowedRun(server.display(), when);
      if (figures.enterToFrame < 0) {
        return 1;
      }
      (when == EnterWhen::atRest ? atRest : atOnce).push_back(figures.enterToFrame);
      peakKiB = std::max(peakKiB, figures.peakKiB);
    }
  }
  std::printf("mesh3: Enter to the window's first frame over %d runs (target: median at most 40 ms at rest):\n", runs);
  printSpread("with the program at rest", atRest);
  printSpread("with Enter at once after the echo", atOnce);
  std::printf("  peak memory of a windowed run: %.1f MiB (target: at most 40 MiB)\n",
              static_cast<double>(peakKiB) / 1024);
  return printSteps(server.display(), DrawingPath::windowSurface, runs) &&
                 printSteps(server.display(), DrawingPath::renderer, runs)
             ? 0
             : 1;
}
