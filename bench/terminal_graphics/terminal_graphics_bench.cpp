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
// and the question, without any picture). Then, for a paste of 126 keys at
// the results screen (the longest line the editor takes): the pictures and
// bytes sent for it, and the time from the paste to their last byte.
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
  std::size_t bytes = 0;     // of the first picture, or all that the paste made the program send
  std::size_t pictures = 0;  // sent for the paste
};

enum class Measure { firstPicture, guardLine, paste };

const std::string modePromptEnd = "(2) ";
const std::string guardLine = "BGI Error";
constexpr std::size_t pastedKeys = 126;
// The output is taken to be over once it has been quiet this long.
constexpr auto quietTime = std::chrono::milliseconds(500);

// After the first picture: the paste, and everything written for it.
Timing timePaste(AnsweringTerminal& terminal) {
  const std::size_t before = terminal.output().size();
  const std::size_t picturesBefore = imagesSentIn(terminal.output()).size();
  const auto pasted = e2e::Clock::now();
  terminal.sendKeys(std::string(pastedKeys, 'x'));
  auto last = pasted;
  for (std::size_t seen = before; terminal.waitUntil([seen](const std::string& out) { return out.size() > seen; },
                                                     quietTime);) {
    seen = terminal.output().size();
    last = e2e::Clock::now();
  }
  return {std::chrono::duration<double, std::milli>(last - pasted).count(), terminal.output().size() - before,
          imagesSentIn(terminal.output()).size() - picturesBefore};
}

// One run in a terminal of the given pixel size.
Timing timeOneRun(const Kind& kind, int width, int height, Measure measure) {
  const bool picture = measure != Measure::guardLine;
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
  Timing timing{std::chrono::duration<double, std::milli>(last - enter).count(), 0, 0};
  if (picture) timing.bytes = imagesSentIn(terminal.output()).front().bytes.size();
  if (measure == Measure::paste) timing = timePaste(terminal);
  terminal.sendKeys("\r");
  if (terminal.waitForExit() != e2e::ExitStatus::exitedWith(picture ? 0 : 1)) return {};
  return timing;
}

// The median of the runs' times; negative if any run went wrong.
Timing medianOf(const Kind& kind, int width, int height, Measure measure, int runs) {
  std::vector<double> times;
  Timing last;
  for (int i = 0; i < runs; ++i) {
    last = timeOneRun(kind, width, height, measure);
    if (last.milliseconds < 0) return {};
    times.push_back(last.milliseconds);
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], last.bytes, last.pictures};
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
  const Timing baseline = medianOf(plain, 800, 600, Measure::guardLine, runs);
  if (baseline.milliseconds < 0) {
    std::cerr << "the baseline run went wrong\n";
    return 1;
  }
  std::printf("Enter to the last byte of the picture, median of %d runs; baseline: Enter to the guard line "
              "without pictures, %.1f ms\n",
              runs, baseline.milliseconds);
  std::printf("%-8s %5s %12s %10s %10s\n", "kind", "scale", "bytes", "ms", "ratio");
  // A sixel picture leaves the last of the 50 rows free.
  const std::tuple<int, int, int> scales[] = {{1, 800, 600}, {2, 1400, 1000}};
  for (const Kind& kind : kinds) {
    for (const auto& [scale, width, height] : scales) {
      const Timing timing = medianOf(kind, width, height, Measure::firstPicture, runs);
      if (timing.milliseconds < 0) {
        std::cerr << kind.name << " at " << scale << "x went wrong\n";
        return 1;
      }
      std::printf("%-8s %4dx %12zu %10.1f %10.2f\n", kind.name, scale, timing.bytes, timing.milliseconds,
                  timing.milliseconds / baseline.milliseconds);
    }
  }
  std::printf("\nA paste of %zu keys at the results screen: the pictures and bytes sent for it and the time to "
              "the last byte, median of %d runs\n",
              pastedKeys, runs);
  std::printf("%-8s %5s %9s %12s %10s\n", "kind", "scale", "pictures", "bytes", "ms");
  for (const Kind& kind : kinds) {
    for (const auto& [scale, width, height] : scales) {
      const Timing timing = medianOf(kind, width, height, Measure::paste, runs);
      if (timing.milliseconds < 0) {
        std::cerr << "the paste in " << kind.name << " at " << scale << "x went wrong\n";
        return 1;
      }
      std::printf("%-8s %4dx %9zu %12zu %10.1f\n", kind.name, scale, timing.pictures, timing.bytes,
                  timing.milliseconds);
    }
  }
  return 0;
}
