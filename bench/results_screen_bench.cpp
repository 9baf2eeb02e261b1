// The results screen: the drawing alone (open, the circuit and the values,
// close) and a whole run in memory from the mode prompt to the end, against
// the cost of clearing the framebuffer once as a yardstick of the machine.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "dialogue/run_program_to_exit.h"
#include "driver_directory.h"
#include "platform/headless/headless_graphics_display.h"
#include "platform/headless/scripted_keyboard.h"
#include "platform/pc.h"
#include "platform/pc_screen/text_cell_screen.h"
#include "runtime/console.h"
#include "screen/circuit_diagram.h"
#include "screen/graphics_library.h"

namespace {

void BM_ClearFramebuffer(benchmark::State& state) {
  Framebuffer screen;
  for (auto _ : state) {
    screen.pixels.fill(15);
    benchmark::DoNotOptimize(screen.pixels.data());
  }
}
BENCHMARK(BM_ClearFramebuffer);

void BM_OpenDrawClose(benchmark::State& state) {
  TextCellScreen text;
  ScriptedKeyboard keyboard;
  HeadlessGraphicsDisplay display;
  VideoAdapter video(text, display);
  Pc pc{video, keyboard};
  IoResult io;
  Console console(pc, io);
  console.startConsole();
  GraphicsLibrary graphics(video, console.output());
  for (auto _ : state) {
    std::int16_t driver = 0;
    std::int16_t mode = 0;
    graphics.open(driver, mode, builtDriverDirectory);
    drawCircuitDiagram(graphics);
    graphics.close();
    benchmark::DoNotOptimize(video.framebuffer().pixels.data());
  }
}
BENCHMARK(BM_OpenDrawClose);

// Mode 2 on the sample system, through the echo, the solution, the results
// screen and the final Enter.
void BM_WholeRunInMemory(benchmark::State& state) {
  const auto directory = std::filesystem::temp_directory_path() / ("mesh3-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(directory);
  std::ofstream(directory / "Coef.txt") << "30 -10 0\n-10 40 -20\n0 -20 50\n5 0 -3\n";
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(directory);
  for (auto _ : state) {
    TextCellScreen text;
    ScriptedKeyboard keyboard("2\r\r\r");
    HeadlessGraphicsDisplay display;
    VideoAdapter video(text, display);
    Pc pc{video, keyboard};
    const RunOutcome outcome = runProgramToExit(pc, ProgramSettings{builtDriverDirectory});
    if (outcome.exitCode != 0) {
      state.SkipWithError("the run did not end normally");
    }
  }
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(directory);
}
BENCHMARK(BM_WholeRunInMemory);

}  // namespace
