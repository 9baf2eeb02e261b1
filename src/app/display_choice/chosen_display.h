// The graphics display of a run: the window, the terminal or none, chosen
// once, when the graphics start (the first available()), by nextDisplayStep
// from the facts it gathers as they are needed: whether the window's display
// server is reachable, and what the terminal answers when asked what it can
// show. From then on every call goes to the display chosen.
//
//   ChosenDisplay graphics(settings, window, &terminalKeyboard, STDOUT_FILENO);
//   VideoAdapter video(textScreen, graphics);
//   PictureShowingKeyboard keys(keyboard, [&] { graphics.showChanges(); });
#pragma once

#include <optional>
#include <string>

#include "app/display_choice/display_decision.h"
#include "platform/graphics_display.h"
#include "platform/terminal/terminal_keyboard.h"
#include "platform/terminal_graphics/image_route.h"
#include "platform/terminal_graphics/terminal_graphics_display.h"

struct DisplaySettings {
  ScreenChoice requested = ScreenChoice::automatic;
  bool remoteSession = false;
  TerminalEnvironment terminal;
};

class ChosenDisplay final : public GraphicsDisplay {
 public:
  // terminalKeys: the keyboard of the terminal on the input, null when the
  // input is not a terminal; outputFd: the terminal on the output, -1 when
  // the output is not one. Without both the terminal shows no pictures.
  ChosenDisplay(DisplaySettings settings, GraphicsDisplay& window, TerminalKeyboard* terminalKeys, int outputFd);

  bool available() override;
  bool enter(const Framebuffer& screen, const std::array<PaletteColour, 16>& palette) override;
  void frameChanged() override;
  void leave() override;

  // The terminal's picture sent again if it changed (nothing for the others).
  void showChanges();
  // The run is over, the framebuffer still there: a terminal still showing
  // the results screen shows its last changes and leaves its screen.
  void finishShowing();
  // After the graphics start: nothing showed the screen (none was chosen,
  // or the one chosen failed to open); the lines for standard error saying
  // why (windowTrouble: display_decision.h).
  bool showedNothing() const { return decided_ && (chosen_ == nullptr || enterFailed_); }
  std::string noDisplayReason(const std::string& windowTrouble) const {
    return ::noDisplayReason(facts_, windowTrouble);
  }
  // What was chosen and why, for MESH3_DEBUG; empty before the decision.
  const std::string& decisionNote() const { return note_; }

 private:
  void decide();
  bool terminalShowsImages();

  DisplaySettings settings_;
  GraphicsDisplay& window_;
  TerminalKeyboard* terminalKeys_;
  int outputFd_;
  DisplayFacts facts_;
  bool decided_ = false;
  GraphicsDisplay* chosen_ = nullptr;
  bool enterFailed_ = false;
  std::optional<TerminalGraphicsDisplay> terminal_;
  std::string note_;
};
