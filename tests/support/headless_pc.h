// A whole stand-in PC in memory for tests: the headless text screen, a
// scripted keyboard and a graphics display that is not available.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/headless/scripted_keyboard.h"
#include "platform/pc.h"
#include "platform/pc_screen/text_cell_screen.h"
#include "platform/video_adapter.h"
#include "support/unavailable_graphics_display.h"

struct HeadlessPc {
  explicit HeadlessPc(std::string_view keys = {}, std::uint8_t startupAttribute = 0x07)
      : screen(startupAttribute), keyboard(keys) {}
  HeadlessPc(const HeadlessPc&) = delete;
  HeadlessPc& operator=(const HeadlessPc&) = delete;

  TextCellScreen screen;
  ScriptedKeyboard keyboard;
  UnavailableGraphicsDisplay graphics;
  VideoAdapter video{screen, graphics};
  Pc pc{video, keyboard};
};
