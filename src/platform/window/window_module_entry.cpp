// The window module's entry points: the window display and its keyboard, as
// the program asks for them through platform/window_module/window_parts.h,
// and the whole PC's window of mesh3 --window (pc_window_parts.h).
#include <new>
#include <type_traits>

#include "platform/window/pc_window.h"
#include "platform/window/window_display.h"
#include "platform/window/window_keyboard.h"
#include "platform/window_module/pc_window_parts.h"
#include "platform/window_module/window_parts.h"

namespace {

class SdlWindowParts final : public WindowParts {
 public:
  explicit SdlWindowParts(Keyboard& terminal) : keyboard_(display_, terminal) {}

  GraphicsDisplay& display() override { return display_; }
  Keyboard& keyboard() override { return keyboard_; }

 private:
  WindowDisplay display_;
  WindowKeyboard keyboard_;
};

class SdlPcWindowParts final : public PcWindowParts {
 public:
  SdlPcWindowParts(PcScreen& screen, SignalStops& stops) : window_(screen, stops) {}

  bool open() override { return window_.open(); }
  Keyboard& keyboard() override { return window_; }

 private:
  PcWindow window_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) WindowParts* mesh3CreateWindowParts(Keyboard& terminal) {
  return new (std::nothrow) SdlWindowParts(terminal);
}

static_assert(std::is_same_v<decltype(&mesh3CreateWindowParts), CreateWindowParts>);

extern "C" __attribute__((visibility("default"))) PcWindowParts* mesh3CreatePcWindowParts(
    PcScreen& screen, SignalStops& stops) {
  return new (std::nothrow) SdlPcWindowParts(screen, stops);
}

static_assert(std::is_same_v<decltype(&mesh3CreatePcWindowParts), CreatePcWindowParts>);
