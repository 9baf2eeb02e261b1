/*
 * Narrows an area in steps to choose the picture's form: the window's area first, then the fixed
 * side limit, then a sixel terminal's own limit, and shownSizeFor turns what is left into a size.
 * The note repeats the choice and compares its result with the unlimited window area, to tell
 * whether the window or the sixel limit made the picture smaller.
 */
#include "platform/terminal_graphics/picture_form.h"

#include <algorithm>

namespace {

constexpr int mostShownColours = 256;

// Takes each side on its own: 1000x600 within 800x800 gives 800x600.
PixelSize smallerOf(PixelSize a, PixelSize b) { return {std::min(a.width, b.width), std::min(a.height, b.height)}; }

bool holdsScreen(PixelSize area) { return area.width >= screenWidth && area.height >= screenHeight; }

std::string sizeText(PixelSize size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

// The area the window and its answers give, before any limit.
PixelSize windowAreaFor(ImageKind kind, const WindowSize& window, const TerminalAnswers& answers) {
  const auto textArea = textAreaOf(window, answers);
  return textArea ? pictureAreaFor(kind, *textArea, window.rows) : PixelSize{screenWidth, screenHeight};
}

std::optional<PixelSize> sixelLimit(ImageKind kind, const TerminalAnswers& answers) {
  return kind == ImageKind::sixel ? answers.sixelGeometry : std::nullopt;
}

// Rounds up without floating point, for positive numbers: 640 pixels in cells 9 wide give 648 / 9
// = 72 columns.
int ceilingOf(int numerator, int denominator) { return (numerator + denominator - 1) / denominator; }

}  // namespace

PictureForm pictureFormFor(ImageKind kind, const WindowSize& window, const TerminalAnswers& answers) {
  PixelSize area = smallerOf(windowAreaFor(kind, window, answers), {largestPictureSide, largestPictureSide});
  if (const auto limit = sixelLimit(kind, answers)) {
    area = smallerOf(area, *limit);
  }
  const int colours = kind == ImageKind::sixel && answers.colourRegisters
                          ? std::min(*answers.colourRegisters, mostShownColours)
                          : mostShownColours;
  return {shownSizeFor(area), colours};
}

std::string reducedPictureNote(ImageKind kind, const WindowSize& window, const TerminalAnswers& answers) {
  const PixelSize shown = pictureFormFor(kind, window, answers).size;
  if (holdsScreen(shown)) {
    return {};
  }
  const std::string reduced = "shown reduced to " + sizeText(shown) + ": ";
  // The window alone has room and largestPictureSide exceeds the screen, so only a sixel limit can
  // have reduced the picture; that is why sixelLimit surely holds a value here.
  if (holdsScreen(windowAreaFor(kind, window, answers))) {
    return reduced + "the terminal shows sixel pictures of at most " + sizeText(*sixelLimit(kind, answers)) +
           " pixels";
  }
  const auto cell = cellSizeOf(window, answers);
  if (!cell) {
    return reduced + "a larger terminal shows the results screen at full size";
  }
  const int columns = ceilingOf(screenWidth, cell->width);
  const int rows = ceilingOf(screenHeight, cell->height) + (leavesLastRowFree(kind) ? 1 : 0);
  return reduced + "a terminal of at least " + std::to_string(columns) + "x" + std::to_string(rows) +
         " characters shows the results screen at full size";
}
