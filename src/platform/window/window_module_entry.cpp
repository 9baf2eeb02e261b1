// The window module's entry points, as the program asks for them through
// platform/window_module/window_parts.h: the results window's display and
// its keyboard, and the whole PC in one window.
#include <new>
#include <type_traits>

#include "platform/window/pc_window.h"
#include "platform/window/window_display.h"
#include "platform/window/window_keyboard.h"
#include "platform/window_module/window_parts.h"

namespace {

// Owns the display and the keyboard that waits on it, so the program holds both through one
// object.
class SdlWindowParts final : public WindowParts {
 public:
  explicit SdlWindowParts(Keyboard& terminal) : keyboard_(display_, terminal) {}

  GraphicsDisplay& display() override { return display_; }
  Keyboard& keyboard() override { return keyboard_; }
  WindowReport report() const override {
    WindowReport report;
    WindowReport::write(report.problem, display_.problem());
    WindowReport::write(report.shownOn, display_.shownOn());
    return report;
  }

 private:
  // Must stay declared before keyboard_, which keeps a reference to it: members are destroyed in
  // reverse, so the keyboard and its key reader go while the video they wake still exists.
  WindowDisplay display_;
  WindowKeyboard keyboard_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) WindowParts* mesh3CreateWindowParts(Keyboard& terminal,
                                                                                      const RescueFunctions& rescue) {
  // Comes before the parts are made, as the keyboard may have to end the run through the rescue
  // when its reader thread cannot start.
  forwardRescueTo(rescue);
  // Running out of memory for the parts gives null rather than an exception.
  return new (std::nothrow) SdlWindowParts(terminal);
}

extern "C" __attribute__((visibility("default"))) Keyboard* mesh3OpenPcWindow(PcScreen& screen, SignalStops& stops,
                                                                               const RescueFunctions& rescue,
                                                                               WindowReport& report) {
  forwardRescueTo(rescue);
  auto* window = new (std::nothrow) PcWindow(screen, stops);
  if (window == nullptr) {
    WindowReport::write(report.problem, "no memory for the window");
    return nullptr;
  }
  if (!window->open()) {
    // The reason is read from the window, so this has to happen before the delete.
    WindowReport::write(report.problem, window->problem());
    delete window;
    return nullptr;
  }
  // Reached only with an open window: the caller gets either a window and where it is shown, or
  // null and a problem.
  WindowReport::write(report.shownOn, window->shownOn());
  return window;
}

// C linkage leaves the types out of a symbol's name, so a signature that drifts from the declared
// pointer type is caught here, at compile time.
static_assert(std::is_same_v<decltype(&mesh3CreateWindowParts), CreateWindowParts>);
static_assert(std::is_same_v<decltype(&mesh3OpenPcWindow), OpenPcWindow>);
