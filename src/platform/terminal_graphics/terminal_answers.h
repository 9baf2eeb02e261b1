// What the terminal answers when the graphics start, read from its replies
// (each a whole CSI sequence or control string, as the key decoder keeps it):
//
//   ESC [ ? a ; b ; ... c        device attributes (CSI c); attribute 4: sixel
//   ESC [ 4 ; height ; width t   the text area in pixels (CSI 14 t)
//   ESC [ 6 ; height ; width t   one character cell in pixels (CSI 16 t)
//   ESC _ G i=ID ; OK ESC \      the kitty graphics query was understood
//
// Every terminal answers CSI c; it is asked last, so its answer closes the
// others.
#pragma once

#include <optional>
#include <string_view>

#include "platform/terminal_graphics/shown_picture.h"

struct TerminalAnswers {
  bool deviceAttributes = false;  // CSI c was answered
  bool sixel = false;             // with attribute 4
  bool kittyGraphics = false;     // the kitty query was answered OK
  std::optional<PixelSize> textArea;
  std::optional<PixelSize> cell;
};

// The id the kitty query asks with, so its answer is known for ours.
inline constexpr int kittyQueryId = 31;

// Takes one reply into the answers; replies to nothing asked are ignored.
void takeReply(TerminalAnswers& answers, std::string_view reply);

bool isDeviceAttributesReply(std::string_view reply);
