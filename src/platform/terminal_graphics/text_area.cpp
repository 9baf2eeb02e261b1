/*
 * Picks the first usable pixel size of the text area, then trims it for the image kind.
 */
#include "platform/terminal_graphics/text_area.h"

std::optional<PixelSize> textAreaOf(const WindowSize& window, const TerminalAnswers& answers) {
  if (window.pixelWidth > 0 && window.pixelHeight > 0) {
    return PixelSize{window.pixelWidth, window.pixelHeight};
  }
  if (answers.textArea) {
    return answers.textArea;
  }
  if (answers.cell && window.rows > 0 && window.columns > 0) {
    return PixelSize{answers.cell->width * window.columns, answers.cell->height * window.rows};
  }
  return std::nullopt;
}

PixelSize pictureAreaFor(ImageKind kind, PixelSize textArea, int rows) {
  // 480 pixels in 24 rows become 460; a single row is kept, or nothing would be left.
  if ((kind == ImageKind::sixel || kind == ImageKind::iterm) && rows > 1) {
    textArea.height -= textArea.height / rows;
  }
  return textArea;
}
