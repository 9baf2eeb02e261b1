// The steps from nothing to a window's first frame, timed one by one in a
// fresh process on a given X display, the way the window module takes them:
// the module loaded (and SDL with all it brings), SDL's video started,
// the window made (SDL waits there until the server has mapped it), what it
// is drawn through made, the first frame presented, and the frame seen by
// a watcher of the display. Drawn through the window's own surface with
// SDL's framebuffer acceleration off, as the module does, or through SDL's
// default renderer, as it did before, for comparison.
#pragma once

#include <array>
#include <string>

enum class DrawingPath { windowSurface, renderer };

inline constexpr std::array<const char*, 6> windowStepNames{
    "module and libraries loaded", "video started", "window made and mapped", "surface or renderer made",
    "first frame presented", "frame seen by a watcher"};

// Milliseconds each step took; all negative if the run failed.
using WindowStepTimes = std::array<double, windowStepNames.size()>;

// Runs the steps in a child process of their own, so each starts cold.
WindowStepTimes timeWindowSteps(const std::string& display, DrawingPath path);
