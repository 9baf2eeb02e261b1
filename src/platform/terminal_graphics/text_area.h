// The size of the terminal's text area in pixels, and the part of it a
// picture may take.
//
// The window size's pixel fields come first (TIOCGWINSZ), then the answer to
// CSI 14 t, then the cell size (CSI 16 t) times the rows and columns.
#pragma once

#include <optional>

#include "platform/terminal_graphics/image_route.h"
#include "platform/terminal_graphics/shown_picture.h"

struct WindowSize {
  int rows = 0;
  int columns = 0;
  int pixelWidth = 0;   // 0: not reported
  int pixelHeight = 0;
};

std::optional<PixelSize> textAreaOf(const WindowSize& window, const TerminalAnswers& answers);

// A sixel image moves the cursor to the row below it, which on the last row
// scrolls the screen, and so may an iTerm2 image where doNotMoveCursor is not
// known; so their pictures leave the last row free. A kitty picture is placed
// without moving the cursor.
PixelSize pictureAreaFor(ImageKind kind, PixelSize textArea, int rows);
