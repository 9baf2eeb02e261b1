// iTerm2's inline image, which WezTerm also shows: one OSC string
//
//   ESC ] 1337 ; File=inline=1;size=N;width=Wpx;height=Hpx;preserveAspectRatio=1;doNotMoveCursor=1 : <base64 PNG> BEL
//
// drawn at the cursor at its own size in pixels, N being the PNG's length.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/terminal_graphics/shown_picture.h"

std::string inlineImage(std::span<const std::uint8_t> png, PixelSize size);
