#include "platform/web/browser/page_display.h"

#include <emscripten.h>

#include <cstdint>
#include <string>

#include "platform/charset/cp866.h"

namespace {

// The page's side (web/page.js): the picture's palette indices, row by row,
// its 16 colours as red, green, blue bytes, and what it is.
EM_JS(void, showPictureOnPage,
      (const std::uint8_t* pixels, int width, int height, const std::uint8_t* palette, int graphics,
       int cursorShown),
      {
        Module.mesh3Show(HEAPU8.subarray(pixels, pixels + width * height), width, height,
                         HEAPU8.subarray(palette, palette + 48), graphics != 0, cursorShown != 0);
      });

// The text of the screen beside its picture, for screen readers: the text
// mode's rows down to the last that holds something; nothing in graphics.
EM_JS(void, showScreenTextOnPage, (const char* utf8), { Module.mesh3ShowText(UTF8ToString(utf8)); });

std::string screenTextAsUtf8(const PcScreen& screen) {
  std::string text;
  if (!screen.inGraphicsMode()) {
    for (int row = 0; row < screen.text().usedRows(); ++row) {
      text += encodeCp866AsUtf8(screen.text().rowText(row));
      text += '\n';
    }
  }
  return text;
}

}  // namespace

PageDisplay::PageDisplay(PcScreen& screen) : screen_(screen), frames_(screen) {}

// The text changes with the picture, not with the blink; screen readers
// hear of it only then.
std::optional<std::chrono::milliseconds> PageDisplay::show() {
  const PcScreenFrames::Painted painted = frames_.paintIfDue();
  if (painted != PcScreenFrames::Painted::nothing) {
    const IndexedPicture& picture = frames_.picture();
    static_assert(sizeof(picture.palette) == 48, "the page reads the palette as 16 times 3 bytes");
    showPictureOnPage(picture.pixels.data(), picture.width, picture.height,
                      reinterpret_cast<const std::uint8_t*>(picture.palette.data()), screen_.inGraphicsMode() ? 1 : 0,
                      frames_.paintedPhase().cursorShown ? 1 : 0);
  }
  if (painted == PcScreenFrames::Painted::screenChanged) {
    showScreenTextOnPage(screenTextAsUtf8(screen_).c_str());
  }
  return frames_.untilBlinkChanges();
}
