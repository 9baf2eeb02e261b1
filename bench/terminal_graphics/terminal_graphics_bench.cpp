// mesh3_terminal_graphics_bench: the built mesh3 on a pseudo-terminal that
// answers like a terminal with pictures, for each kind of picture at 1x and
// 2x, timed from outside.
//
//   mesh3_terminal_graphics_bench [RUNS]     (10 runs unless told)
//
// For each kind and scale: the bytes of the picture sequence the program
// sends, and the time from sending the Enter that ends the wait after the
// echo (the solution, the question to the terminal and its answer, the
// drawing and the encoding all follow it) to the last byte of the first
// picture; the median of the runs, and its ratio to the baseline, the same
// time to the guard line in a terminal that shows no pictures (the solution
// and the question, without any picture).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <tuple>
#include <vector>

#include "support/pictures/terminal_images.h"
#include "support/program/windowed_run.h"
#include "support/scratch_directory.h"
#include "support/terminal/answering_terminal.h"

namespace {

constexpr int defaultRuns = 10;

struct Kind {
  const char* name;
  TerminalAnswering answering;
  std::vector<std::string> environment;
};

struct Timing {
  double milliseconds = -1;  // negative: the run went wrong
  std::size_t pictureBytes = 0;
};

const std::string modePromptEnd = "(2) ";
const std::string guardLine = "BGI Error";

// One run in a terminal of the given pixel size; the picture timed if
// `picture`, else the guard line.
Timing timeOneRun(const Kind& kind, int width, int height, bool picture) {
  ScratchDirectory directory;
  writeSampleCoefficientFile(directory.path());
  std::vector<std::string> environment{"TERM=xterm-256color", "LANG=C.UTF-8", "PATH=/usr/bin:/bin"};
  environment.insert(environment.end(), kind.environment.begin(), kind.environment.end());
  AnsweringTerminal terminal({{MESH3_PROGRAM, {}, directory.path(), environment}, 50, 160, width, height,
                              kind.answering});
  if (!terminal.waitForOutput(modePromptEnd)) return {};
  terminal.sendKeys("2\r");
  if (!terminal.waitForOutput(sampleEchoEnd)) return {};
  const auto enter = e2e::Clock::now();
  terminal.sendKeys("\r");
  const bool shown = picture ? terminal.waitUntil([](const std::string& out) { return !imagesSentIn(out).empty(); })
                             : terminal.waitForOutput(guardLine);
  const auto last = e2e::Clock::now();
  if (!shown) return {};
  Timing timing{std::chrono::duration<double, std::milli>(last - enter).count(), 0};
  if (picture) timing.pictureBytes = imagesSentIn(terminal.output()).front().bytes.size();
  terminal.sendKeys("\r");
  if (terminal.waitForExit() != e2e::ExitStatus::exitedWith(picture ? 0 : 1)) return {};
  return timing;
}

// The median of the runs' times; negative if any run went wrong.
Timing medianOf(const Kind& kind, int width, int height, bool picture, int runs) {
  std::vector<double> times;
  Timing last;
  for (int i = 0; i < runs; ++i) {
    last = timeOneRun(kind, width, height, picture);
    if (last.milliseconds < 0) return {};
    times.push_back(last.milliseconds);
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], last.pictureBytes};
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : defaultRuns;
  const std::chrono::milliseconds delay{1};
  const Kind plain{"no pictures", {"\x1b[?62;22c", false, "", delay}, {}};
  const Kind kinds[] = {
      {"sixel", {"\x1b[?62;4;22c", false, "", delay}, {}},
      {"kitty", {"\x1b[?62;22c", true, "", delay}, {}},
      {"iTerm2", {"\x1b[?62;22c", false, "", delay}, {"TERM_PROGRAM=iTerm.app"}},
  };
  const Timing baseline = medianOf(plain, 800, 600, false, runs);
  if (baseline.milliseconds < 0) {
    std::cerr << "the baseline run went wrong\n";
    return 1;
  }
  std::printf("Enter to the last byte of the picture, median of %d runs; baseline: Enter to the guard line "
              "without pictures, %.1f ms\n",
              runs, baseline.milliseconds);
  std::printf("%-8s %5s %12s %10s %10s\n", "kind", "scale", "bytes", "ms", "ratio");
  for (const Kind& kind : kinds) {
    // A sixel picture leaves the last of the 50 rows free.
    for (const auto& [scale, width, height] : {std::tuple{1, 800, 600}, std::tuple{2, 1400, 1000}}) {
      const Timing timing = medianOf(kind, width, height, true, runs);
      if (timing.milliseconds < 0) {
        std::cerr << kind.name << " at " << scale << "x went wrong\n";
        return 1;
      }
      std::printf("%-8s %4dx %12zu %10.1f %10.2f\n", kind.name, scale, timing.pictureBytes, timing.milliseconds,
                  timing.milliseconds / baseline.milliseconds);
    }
  }
  return 0;
}
