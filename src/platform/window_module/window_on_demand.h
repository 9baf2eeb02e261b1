// The results window as the program sees it before the window module is
// loaded: a graphics display and a keyboard that stand for the module's own.
//
// Until the display is asked for, every key comes from the terminal and no
// library is loaded. Where a display server is reachable, the first wait for
// a key (the mode prompt is on the screen by then) starts loading the module
// in the background; the display's detection then takes the module's
// display, waiting for the load if need be, and from that moment on the
// module's keyboard, which reads the window and the terminal together, is
// the run's keyboard. With no display server reachable, or no module to be
// loaded, the detection finds no display, as the graphics start expects of
// a PC without one.
//
// The display check's connection is kept from the first look until the
// module's display has connected, so that a lone X server does not reset in
// between (display_reachability.h).
//
//   WindowOnDemand window(installedWindowModule, terminal.keyboard(), DisplayEnvironment::ofThisProcess());
//   VideoAdapter video(terminal.screen(), window.display());
//   Pc pc{video, window.keyboard()};
#pragma once

#include <atomic>
#include <optional>
#include <string>

#include "platform/graphics_display.h"
#include "platform/keyboard.h"
#include "platform/window_module/display_reachability.h"
#include "platform/window_module/window_module.h"

class WindowOnDemand {
 public:
  // `terminal` must outlive this.
  WindowOnDemand(WindowModuleLocation module, Keyboard& terminal, DisplayEnvironment environment);

  GraphicsDisplay& display() { return display_; }
  Keyboard& keyboard() { return keyboard_; }

  // Once the display was asked for: why the window cannot be shown (no
  // display server reachable, the module missing or its display failing);
  // else empty.
  std::string windowTrouble() const;
  // Where the window is shown, for MESH3_DEBUG; empty without one.
  std::string shownOn() const;
  // Once the display was asked for and found a display server reachable:
  // the module's file as it was looked for; else null.
  const InstalledFile* moduleFile() const { return moduleAskedFor_ ? &module_.file() : nullptr; }

 private:
  class Display final : public GraphicsDisplay {
   public:
    explicit Display(WindowOnDemand& owner) : owner_(owner) {}
    bool available() override;
    bool enter(const Framebuffer& screen, const std::array<PaletteColour, 16>& palette) override;
    void frameChanged() override;
    void leave() override;

   private:
    WindowOnDemand& owner_;
  };

  class Keys final : public Keyboard {
   public:
    explicit Keys(WindowOnDemand& owner) : owner_(owner) {}
    Key readKey() override;
    void takeInTypedKeys() override { owner_.keyboardInUse().takeInTypedKeys(); }
    bool keyWaiting() override { return owner_.keyboardInUse().keyWaiting(); }
    StopRequest pendingStop() override { return owner_.keyboardInUse().pendingStop(); }
    int terminationExitCode() override { return owner_.keyboardInUse().terminationExitCode(); }
    void discardPending() override { owner_.keyboardInUse().discardPending(); }
    void cancelRead() override { owner_.keyboardInUse().cancelRead(); }

   private:
    WindowOnDemand& owner_;
  };

  bool displayReachable();
  GraphicsDisplay* displayInUse();
  Keyboard& keyboardInUse() {
    WindowParts* const parts = inUse_;
    return parts != nullptr ? parts->keyboard() : terminal_;
  }

  Keyboard& terminal_;
  DisplayEnvironment environment_;
  std::optional<DisplayCheck> check_;  // looked at once, when first needed
  WindowModule module_;
  bool moduleAskedFor_ = false;  // set and read by the thread that runs the program
  // The module's parts, once the display was asked for; set by the thread
  // that reads the keyboard, seen by any that asks for a stop.
  std::atomic<WindowParts*> inUse_ = nullptr;
  Display display_{*this};
  Keys keyboard_{*this};
};
