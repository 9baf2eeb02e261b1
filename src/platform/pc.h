// The stand-in PC the program runs on: its display adapter and its keyboard.
// main picks the concrete parts behind them; everything above sees only these.
#pragma once

#include "platform/keyboard.h"
#include "platform/video_adapter.h"

struct Pc {
  VideoAdapter& video;
  Keyboard& keyboard;
};
