/*
 * Turns a window record and the terminal's answers into pixel sizes, keeping no state between
 * calls. windowSizeOf supplies the record, and answersForWindow rescales earlier answers so that
 * they can be used with a resized window. pictureAreaFor then trims a text area for the kind of
 * image to be shown.
 */
#include "platform/terminal_graphics/text_area.h"

#include <sys/ioctl.h>

#include <cstdint>

namespace {

bool hasGrid(const WindowSize& window) { return window.rows > 0 && window.columns > 0; }

std::optional<PixelSize> windowPixels(const WindowSize& window) {
  return believableSize(window.pixelWidth, window.pixelHeight);
}

}  // namespace

WindowSize windowSizeOf(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0) {
    return {};
  }
  return {size.ws_row, size.ws_col, size.ws_xpixel, size.ws_ypixel};
}

std::optional<PixelSize> textAreaOf(const WindowSize& window, const TerminalAnswers& answers) {
  if (const auto pixels = windowPixels(window)) {
    return pixels;
  }
  if (answers.textArea) {
    return answers.textArea;
  }
  if (answers.cell && hasGrid(window)) {
    return believableSize(std::int64_t{answers.cell->width} * window.columns,
                          std::int64_t{answers.cell->height} * window.rows);
  }
  return std::nullopt;
}

std::optional<PixelSize> cellSizeOf(const WindowSize& window, const TerminalAnswers& answers) {
  // Past this check rows and columns are both above zero, so the divisions below cannot divide by
  // zero.
  if (!hasGrid(window)) {
    return answers.cell;
  }
  if (const auto pixels = windowPixels(window)) {
    return believableSize(pixels->width / window.columns, pixels->height / window.rows);
  }
  if (answers.cell) {
    return answers.cell;
  }
  if (answers.textArea) {
    return believableSize(answers.textArea->width / window.columns, answers.textArea->height / window.rows);
  }
  return std::nullopt;
}

TerminalAnswers answersForWindow(TerminalAnswers answers, const WindowSize& then, const WindowSize& now) {
  if (answers.textArea && hasGrid(then) && hasGrid(now) && !(then == now)) {
    // Multiplying before dividing keeps the remainder: 805 pixels over 80 columns become 1006 at
    // 100 columns, where dividing first would give 1000.
    answers.textArea = believableSize(std::int64_t{answers.textArea->width} * now.columns / then.columns,
                                      std::int64_t{answers.textArea->height} * now.rows / then.rows);
  }
  return answers;
}

bool leavesLastRowFree(ImageKind kind) { return kind == ImageKind::sixel || kind == ImageKind::iterm; }

PixelSize pictureAreaFor(ImageKind kind, PixelSize textArea, int rows) {
  if (leavesLastRowFree(kind) && rows > 1) {
    // With 25 rows, 610 pixels lose 24 and 586 remain; a single row is kept whole, or no height
    // would be left.
    textArea.height -= textArea.height / rows;
  }
  return textArea;
}
