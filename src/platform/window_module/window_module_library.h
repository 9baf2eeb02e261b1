// The window module's shared library opened and its entry points found
// (window_parts.h). Only a file at an absolute path is opened, never one
// found through the dynamic loader's search path or the current directory;
// the caller hands only a file that may be used (window_module_file.h),
// since opening it runs its constructors.
// A module whose entry point was found is never closed: SDL and the system
// libraries it brings keep process-wide state (handlers, the desktop bus)
// that unloading them would leave dangling.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/keyboard.h"
#include "platform/pc_screen/pc_screen.h"
#include "platform/process/stop_signals.h"
#include "platform/window_module/window_parts.h"

// The entry point `symbol` of the module at `file`, or null if the module
// cannot be opened or has no such entry point.
void* windowModuleEntryPoint(const std::filesystem::path& file, const char* symbol);

// The whole PC in one window of the module at `file` (mesh3 --window),
// showing `screen` and reading its keys, the stop signals through `stops`;
// null where no display server is reachable, the module cannot be loaded or
// the window cannot be opened. `report` says where the window is shown, or
// why it is not where a display was named.
std::unique_ptr<Keyboard> openPcWindow(const std::filesystem::path& file, PcScreen& screen, SignalStops& stops,
                                       WindowReport& report);
