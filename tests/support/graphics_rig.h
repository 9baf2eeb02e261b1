// A stand-in PC for graphics tests: the headless text screen and graphics
// display behind a video adapter, and the graphics library writing its guard
// message to a console output handle kept in memory.
#pragma once

#include <string>

#include "platform/headless/headless_graphics_display.h"
#include "platform/pc_screen/text_cell_screen.h"
#include "platform/video_adapter.h"
#include "runtime/text_handle.h"
#include "screen/graphics_library.h"
#include "support/memory_device.h"

struct GraphicsRig {
  explicit GraphicsRig(HeadlessGraphicsDisplay::Options options = {}) : display(options) {
    attachDevice(consoleOutput, consoleDevice, HandleState::writing);
  }
  GraphicsRig(const GraphicsRig&) = delete;
  GraphicsRig& operator=(const GraphicsRig&) = delete;

  // Opens with detection; the driver number and mode written back.
  std::int16_t open(const std::string& directory) {
    driverNumber = 0;
    graphics.open(driverNumber, modeNumber, directory);
    return driverNumber;
  }
  const Framebuffer& screen() { return video.framebuffer(); }

  TextCellScreen text;
  HeadlessGraphicsDisplay display;
  VideoAdapter video{text, display};
  IoResult io;
  MemoryDevice consoleDevice;
  TextHandle consoleOutput{io};
  GraphicsLibrary graphics{video, consoleOutput};
  std::int16_t driverNumber = 0;
  std::int16_t modeNumber = 0;
};
