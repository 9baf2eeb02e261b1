// What the terminal answers when the graphics start, read from its replies
// (each a whole CSI sequence or control string, as the key decoder keeps it):
//
//   ESC [ ? a ; b ; ... c        device attributes (CSI c); attribute 4: sixel
//   ESC [ 4 ; height ; width t   the text area in pixels (CSI 14 t)
//   ESC [ 6 ; height ; width t   one character cell in pixels (CSI 16 t)
//   ESC [ ? 2 ; 0 ; w ; h S      the largest sixel picture shown, in pixels
//                                at all (CSI ? 2 ; 4 ; 0 S, status 0: known)
//   ESC [ ? 1 ; 0 ; n S          the sixel colour registers (CSI ? 1 ; 1 ; 0 S)
//   ESC [ 0 n                    device status: ready (CSI 5 n; 3 n: not ready)
//   ESC _ G i=ID ; OK ESC \      the kitty graphics query was understood
//
// Every terminal answers CSI c and CSI 5 n, each after what was asked before
// it, so either can close the others.
//
// A size is believed only from 1 to largestBelievableSide pixels each way
// (no screen is larger); any other answer counts as none.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/terminal_graphics/shown_picture.h"

inline constexpr std::int64_t largestBelievableSide = 16384;

struct TerminalAnswers {
  bool deviceAttributes = false;  // CSI c was answered
  bool sixel = false;             // with attribute 4
  bool kittyGraphics = false;     // the kitty query was answered OK
  bool deviceStatus = false;      // CSI 5 n was answered
  std::optional<PixelSize> textArea;
  std::optional<PixelSize> cell;
  std::optional<PixelSize> sixelGeometry;
  std::optional<int> colourRegisters;  // at least 2
};

// The id the kitty query asks with, so its answer is known for ours.
inline constexpr int kittyQueryId = 31;

// Takes one reply into the answers; replies to nothing asked are ignored.
void takeReply(TerminalAnswers& answers, std::string_view reply);

bool isDeviceAttributesReply(std::string_view reply);
bool isDeviceStatusReply(std::string_view reply);

// width x height if both are believable sizes in pixels.
std::optional<PixelSize> believableSize(std::int64_t width, std::int64_t height);
