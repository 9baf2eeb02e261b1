/*
 * Times a window's start in a forked child, which sends its times back to the parent through a
 * pipe. The child loads the module, looks up SDL's functions by name, opens a window, draws grey
 * through the chosen path and waits until a second X connection sees the frame. One running mark
 * separates the steps, so the order of the calls must match windowStepNames.
 */
#include "window_steps.h"

#include <SDL.h>
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "support/x_server/x_connection.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr char stepsWindowTitle[] = "mesh3 window steps";
constexpr auto seenTimeout = std::chrono::seconds(10);

// SDL's functions as the loaded module brought them (the benchmark itself
// does not link SDL, so that loading it is part of what is timed).
template <typename Function>
Function sdl(const char* name) {
  // RTLD_DEFAULT searches the global scope, so this finds SDL only after runSteps has loaded the
  // module with RTLD_GLOBAL.
  return reinterpret_cast<Function>(::dlsym(RTLD_DEFAULT, name));
}

// Polls without sleeping, so that no sleep interval is added to the measured time. Opening the
// watcher's connection counts towards the last step too.
bool seenByWatcher(const std::string& display) {
  XConnection watcher(display);
  const auto deadline = Clock::now() + seenTimeout;
  while (Clock::now() < deadline) {
    if (const auto window = watcher.findViewableWindow(stepsWindowTitle)) {
      // A window can be viewable before its first frame arrives, so a picture that is all black
      // does not count.
      if (const auto picture = watcher.capture(*window); picture && !picture->allBlack()) {
        return true;
      }
    }
  }
  return false;
}

// The child's side: the steps, each one's time in `times`; false when one failed.
bool runSteps(const std::string& display, DrawingPath path, WindowStepTimes& times) {
  auto mark = Clock::now();
  std::size_t step = 0;
  // Stores the time since `mark` and moves `mark` to the same instant, leaving no gap between
  // steps: ends at 30 and 42 ms give 30 and 12. Each path calls it six times when nothing fails,
  // once per array slot; a further call would write past the end.
  const auto next = [&] {
    const auto now = Clock::now();
    times[step++] = std::chrono::duration<double, std::milli>(now - mark).count();
    mark = now;
  };
  if (::dlopen(MESH3_WINDOW_MODULE, RTLD_NOW | RTLD_GLOBAL) == nullptr) {
    return false;
  }
  next();
  const auto setHint = sdl<decltype(&SDL_SetHint)>("SDL_SetHint");
  // SDL picks its video driver when video starts, so the hint has to come before
  // SDL_InitSubSystem.
  setHint(SDL_HINT_VIDEODRIVER, "x11");
  if (path == DrawingPath::windowSurface) {
    setHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (sdl<decltype(&SDL_InitSubSystem)>("SDL_InitSubSystem")(SDL_INIT_VIDEO) != 0) {
    return false;
  }
  next();
  SDL_Window* window = sdl<decltype(&SDL_CreateWindow)>("SDL_CreateWindow")(
      stepsWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, SDL_WINDOW_RESIZABLE);
  if (window == nullptr) {
    return false;
  }
  next();
  if (path == DrawingPath::windowSurface) {
    SDL_Surface* surface = sdl<decltype(&SDL_GetWindowSurface)>("SDL_GetWindowSurface")(window);
    if (surface == nullptr) {
      return false;
    }
    next();
    // 0xAA is 170, so both paths paint the same grey, which the watcher can tell from black.
    sdl<decltype(&SDL_FillRect)>("SDL_FillRect")(surface, nullptr, 0x00AAAAAA);
    sdl<decltype(&SDL_UpdateWindowSurface)>("SDL_UpdateWindowSurface")(window);
  } else {
    SDL_Renderer* renderer = sdl<decltype(&SDL_CreateRenderer)>("SDL_CreateRenderer")(window, -1, 0);
    if (renderer == nullptr) {
      return false;
    }
    next();
    sdl<decltype(&SDL_SetRenderDrawColor)>("SDL_SetRenderDrawColor")(renderer, 170, 170, 170, 255);
    sdl<decltype(&SDL_RenderClear)>("SDL_RenderClear")(renderer);
    sdl<decltype(&SDL_RenderPresent)>("SDL_RenderPresent")(renderer);
  }
  next();
  if (!seenByWatcher(display)) {
    return false;
  }
  next();
  return true;
}

}  // namespace

WindowStepTimes timeWindowSteps(const std::string& display, DrawingPath path) {
  WindowStepTimes times{};
  // -1 marks a step without a time, and is what the caller gets when the pipe or the fork fails.
  times.fill(-1);
  int report[2];
  if (::pipe(report) != 0) {
    return times;
  }
  std::fflush(stdout);  // or the child would print what is buffered again
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(report[0]);
    ::setenv("DISPLAY", display.c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    WindowStepTimes measured{};
    measured.fill(-1);
    runSteps(display, path, measured);
    // Six doubles are 48 bytes, few enough for a pipe to take in one piece, so one write here
    // matches one read in the parent.
    const ssize_t written = ::write(report[1], &measured, sizeof measured);
    ::_exit(written == sizeof measured ? 0 : 1);
  }
  ::close(report[1]);
  if (child > 0) {
    WindowStepTimes measured{};
    // Blocks until the child writes or ends. The parent has closed its own write end by now, so a
    // child that dies early gives end of file instead of an endless wait, and `times` stays at -1.
    if (::read(report[0], &measured, sizeof measured) == sizeof measured) {
      times = measured;
    }
    ::waitpid(child, nullptr, 0);
  }
  ::close(report[0]);
  return times;
}
