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

PageDisplay::PageDisplay(PcScreen& screen, ScreenTranscript& transcript)
    : screen_(screen), transcript_(transcript), frames_(screen) {}

std::optional<std::chrono::milliseconds> PageDisplay::show() {
  const PcScreenFrames::Painted painted = frames_.paintIfDue();
  if (painted != PcScreenFrames::Painted::nothing) {
    const IndexedPicture& picture = frames_.picture();
    const PictureArea area = frames_.paintedArea();
    static_assert(sizeof(picture.palette) == 48, "the page reads the palette as 16 times 3 bytes");
    showPictureOnPage(picture.pixels.data(), picture.width, picture.height,
                      reinterpret_cast<const std::uint8_t*>(picture.palette.data()), screen_.inGraphicsMode() ? 1 : 0,
                      frames_.paintedPhase().cursorShown ? 1 : 0, area.left, area.top, area.width, area.height);
  }
  // The text changes with the picture, not with the blink.
  if (painted == PcScreenFrames::Painted::screenChanged) {
    showScreenTextOnPage(screenRowsAsUtf8(screen_).c_str(), transcript_.take().c_str());
  }
  return frames_.untilBlinkChanges();
}
