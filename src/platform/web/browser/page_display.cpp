#include "platform/web/browser/page_display.h"

#include <emscripten.h>

#include <cstdint>
#include <string>

#include "platform/charset/cp866.h"

namespace {

// The page's side (web/page.js): the picture's palette indices, row by row,
// its 16 colours as red, green, blue bytes, what it is, and the area of it
// that is new (the whole picture, or the cursor's cell).
EM_JS(void, showPictureOnPage,
      (const std::uint8_t* pixels, int width, int height, const std::uint8_t* palette, int graphics,
       int cursorShown, int areaX, int areaY, int areaWidth, int areaHeight),
      {
        Module.mesh3Show(HEAPU8.subarray(pixels, pixels + width * height), width, height,
                         HEAPU8.subarray(palette, palette + 48), graphics != 0, cursorShown != 0,
                         {x : areaX, y : areaY, width : areaWidth, height : areaHeight});
      });

// The text of the screen for screen readers: the text mode's 25 rows (none
// in graphics), and what was written since the text was last shown.
EM_JS(void, showScreenTextOnPage, (const char* rows, const char* written),
      { Module.mesh3ShowText(UTF8ToString(rows), UTF8ToString(written)); });

std::string screenRowsAsUtf8(const PcScreen& screen) {
  std::string rows;
  if (!screen.inGraphicsMode()) {
    for (int row = 0; row < TextCellScreen::rows; ++row) {
      rows += encodeCp866AsUtf8(screen.text().rowText(row));
      rows += '\n';
    }
  }
  return rows;
}

}  // namespace

PageDisplay::PageDisplay(PcScreen& screen, ScreenTranscript& transcript) : screen_(screen), transcript_(transcript) {
  screen_.whenPictureChanges([this] { changed_ = true; });
}

std::optional<std::chrono::milliseconds> PageDisplay::show() {
  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  const milliseconds elapsed = duration_cast<milliseconds>(std::chrono::steady_clock::now() - start_);
  const bool graphics = screen_.inGraphicsMode();
  const BlinkPhase phase = graphics ? steadyPhase : blinkPhaseAt(elapsed);
  if (changed_) {
    screen_.paint(picture_, phase);
    shownPhase_ = phase;
    handOver({0, 0, picture_.width, picture_.height}, graphics);
    showScreenTextOnPage(screenRowsAsUtf8(screen_).c_str(), transcript_.take().c_str());
    changed_ = false;
  } else if (phase != shownPhase_) {
    const PictureArea area = screen_.paintBlinkChange(picture_, shownPhase_, phase);
    shownPhase_ = phase;
    if (area.width > 0) {
      handOver(area, graphics);
    }
  }
  if (graphics) {
    return std::nullopt;
  }
  return nextBlinkChange(elapsed) - elapsed;
}

void PageDisplay::handOver(PictureArea area, bool graphics) const {
  static_assert(sizeof(picture_.palette) == 48, "the page reads the palette as 16 times 3 bytes");
  showPictureOnPage(picture_.pixels.data(), picture_.width, picture_.height,
                    reinterpret_cast<const std::uint8_t*>(picture_.palette.data()), graphics ? 1 : 0,
                    shownPhase_.cursorShown ? 1 : 0, area.x, area.y, area.width, area.height);
}
