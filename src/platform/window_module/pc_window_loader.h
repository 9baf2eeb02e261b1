// Loads the window module for mesh3 --window and makes the whole PC's window
// from it (pc_window_parts.h). As for the results window (window_module.h),
// only a file at an absolute path is loaded, and once the parts are made the
// module stays loaded to the end of the process.
//
//   PcScreen screen;
//   ProcessSignalStops stops;
//   std::unique_ptr<PcWindowParts> window = loadPcWindow(installedWindowModule(), screen, stops);
//   if (!window || !window->open()) ...
#pragma once

#include <filesystem>
#include <memory>

#include "platform/pc_screen/pc_screen.h"
#include "platform/window_module/pc_window_parts.h"

// Null if the module cannot be loaded or has no such entry point.
std::unique_ptr<PcWindowParts> loadPcWindow(const std::filesystem::path& moduleFile, PcScreen& screen,
                                            SignalStops& stops);
