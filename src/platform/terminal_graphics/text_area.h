// The size of the terminal's text area in pixels, and the part of it a
// picture may take.
//
// The window size's pixel fields come first (TIOCGWINSZ), then the answer to
// CSI 14 t, then the cell size (CSI 16 t) times the rows and columns. Only
// believable sizes count (terminal_answers.h); the products are taken in 64
// bits, so that no answer can overflow them.
#pragma once

#include <optional>

#include "platform/terminal_graphics/image_route.h"
#include "platform/terminal_graphics/shown_picture.h"

struct WindowSize {
  int rows = 0;
  int columns = 0;
  int pixelWidth = 0;   // 0: not reported
  int pixelHeight = 0;
  bool operator==(const WindowSize&) const = default;
};

// The terminal's window size now (TIOCGWINSZ); all 0 if it cannot be had.
WindowSize windowSizeOf(int fd);

std::optional<PixelSize> textAreaOf(const WindowSize& window, const TerminalAnswers& answers);

// One character cell in pixels: the window's pixels over its rows and
// columns, else the answer to CSI 16 t, else the text area answered over the
// rows and columns.
std::optional<PixelSize> cellSizeOf(const WindowSize& window, const TerminalAnswers& answers);

// The answers given for the window as it was then, as they stand for the
// window now: a text area answered in pixels (CSI 14 t) grows and shrinks
// with the rows and columns.
TerminalAnswers answersForWindow(TerminalAnswers answers, const WindowSize& then, const WindowSize& now);

// A sixel image moves the cursor to the row below it, which on the last row
// scrolls the screen, and so may an iTerm2 image where doNotMoveCursor is not
// known; so their pictures leave the last row free. A kitty picture is placed
// without moving the cursor.
PixelSize pictureAreaFor(ImageKind kind, PixelSize textArea, int rows);
bool leavesLastRowFree(ImageKind kind);
