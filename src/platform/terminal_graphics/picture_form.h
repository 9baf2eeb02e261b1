// How large the results screen is shown in the terminal, and in how many
// colours at most: a pure choice from the kind of image, the window's size
// and the terminal's answers.
//
//   size      the largest whole multiple of 640x480 that fits the picture's
//             area (text_area.h), else the largest 4:3 size that does; the
//             area is no larger than a sixel terminal says it shows
//             (XTSMGRAPHICS) and never larger than largestPictureSide either
//             way, whatever the answers say. A terminal that gives no size
//             in pixels gets the screen once, crisp.
//   colours   the sixel colour registers the terminal has, as many as 256;
//             256 for the others
//
// Where the size is smaller than the screen, reducedPictureNote says so and
// how the screen could be shown whole: the size in characters of a terminal
// large enough, or the largest sixel picture the terminal shows.
#pragma once

#include <string>

#include "platform/terminal_graphics/text_area.h"

inline constexpr int largestPictureSide = 4096;

struct PictureForm {
  PixelSize size;
  int mostColours = 256;
  bool operator==(const PictureForm&) const = default;
};

PictureForm pictureFormFor(ImageKind kind, const WindowSize& window, const TerminalAnswers& answers);

// Empty when the picture is shown whole.
std::string reducedPictureNote(ImageKind kind, const WindowSize& window, const TerminalAnswers& answers);
