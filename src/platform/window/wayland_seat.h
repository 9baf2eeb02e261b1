// Whether the Wayland compositor the environment names offers a seat (the
// keyboard and pointer a window takes its input from). A compositor without
// one (a headless one) is no desktop for the window, and SDL's Wayland video
// crashes on it, so it is asked before SDL is.
#pragma once

#include "platform/window_module/display_reachability.h"

bool waylandDisplayHasSeat(const DisplayEnvironment& environment);
