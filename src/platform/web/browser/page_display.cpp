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

bool samePhase(BlinkPhase a, BlinkPhase b) {
  return a.cursorShown == b.cursorShown && a.blinkingCharactersShown == b.blinkingCharactersShown;
}

}  // namespace

PageDisplay::PageDisplay(PcScreen& screen) : screen_(screen) {
  screen_.whenPictureChanges([this] { changed_ = true; });
}

std::optional<std::chrono::milliseconds> PageDisplay::show() {
  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  const milliseconds elapsed = duration_cast<milliseconds>(std::chrono::steady_clock::now() - start_);
  const bool graphics = screen_.inGraphicsMode();
  const BlinkPhase phase = graphics ? steadyPhase : blinkPhaseAt(elapsed);
  if (changed_ || !samePhase(phase, shownPhase_)) {
    screen_.paint(picture_, phase);
    static_assert(sizeof(picture_.palette) == 48, "the page reads the palette as 16 times 3 bytes");
    showPictureOnPage(picture_.pixels.data(), picture_.width, picture_.height,
                      reinterpret_cast<const std::uint8_t*>(picture_.palette.data()), graphics ? 1 : 0,
                      phase.cursorShown ? 1 : 0);
    shownPhase_ = phase;
  }
  // The text changes with the picture, not with the blink; screen readers
  // hear of it only then.
  if (changed_) {
    showScreenTextOnPage(screenTextAsUtf8(screen_).c_str());
    changed_ = false;
  }
  if (graphics) {
    return std::nullopt;
  }
  return nextBlinkChange(elapsed) - elapsed;
}
