/*
 * Opens the display in stages and draws on it through one object, driver_, which is set only after
 * the driver file has been decoded, the work buffer allocated and the mode switched. Drawing
 * operations fetch that object through target(), which returns it or ends the program, pass its
 * canvas and current colours to the free drawing functions, and finish with drawn(). Colour, fill
 * and aspect live in the open driver, so a close discards them and the next successful open starts
 * from the defaults.
 */
#include "screen/graphics_library.h"

#include <climits>
#include <new>

#include "runtime/program_stop.h"
#include "screen/canvas.h"
#include "screen/drawing_primitives.h"
#include "screen/driver_file.h"
#include "screen/driver_format.h"
#include "screen/graphics_result.h"

namespace {

constexpr std::int16_t detectRequest = 0;
constexpr std::int16_t vgaDriver = 9;
constexpr std::int16_t vgaHighMode = 2;  // 640x480, 16 colours
constexpr std::string_view vgaDriverName = "EGAVGA";
constexpr int displayColours = 16;
constexpr std::size_t workBufferSize = 4096;
constexpr std::int32_t aspectDenominator = 10000;
constexpr std::uint8_t backgroundColour = 0;
constexpr int guardExitCode = 1;

// The directory as stored is cut to the longest path the platform takes.
constexpr std::size_t maxDirectoryLength = PATH_MAX;

// All four properties must agree: a driver that lists mode 2 with another size or colour count
// does not match.
bool isScreenMode(const DriverMode& mode) {
  return mode.number == vgaHighMode && mode.width == screenWidth && mode.height == screenHeight &&
         mode.colours == displayColours;
}

bool offersScreenMode(const DriverContents& contents) {
  for (const DriverMode& mode : contents.modes) {
    if (isScreenMode(mode)) {
      return true;
    }
  }
  return false;
}

}  // namespace

// The loaded driver with everything the library holds while open.
struct GraphicsLibrary::OpenDriver {
  OpenDriver(DriverFile file, DriverContents contents, std::unique_ptr<std::uint8_t[]> workBuffer, Framebuffer& screen)
      : file(std::move(file)), contents(std::move(contents)), workBuffer(std::move(workBuffer)), canvas{screen} {}

  DriverFile file;                             // the driver file's image, kept for as long as the driver is in use
  DriverContents contents;                     // what the image holds: modes, palette, font, aspect value
  std::unique_ptr<std::uint8_t[]> workBuffer;  // the library's work area, part of its footprint while open
  Canvas canvas;                               // the framebuffer, clipped to the viewport
  std::uint8_t colour = 0;
  std::int16_t fillPattern = 0;
  std::uint8_t fillColour = 0;
  // A 1:1 ratio until install() stores the driver's own. yAspect is a divisor in drawPieSlice(),
  // so it must not be zero.
  std::int32_t xAspect = 1;
  std::int32_t yAspect = 1;

  // The pattern is looked at when drawing, not when selecting: after selectFill(0, 5) this gives
  // 0, after selectFill(3, 5) it gives 5.
  std::uint8_t fillPixelColour() const { return fillPattern == 0 ? backgroundColour : fillColour; }
};

GraphicsLibrary::GraphicsLibrary(VideoAdapter& video, TextHandle& consoleOutput)
    : video_(video), consoleOutput_(consoleOutput) {}

// Defined here because destroying driver_ needs the complete OpenDriver, which the header only
// declares.
GraphicsLibrary::~GraphicsLibrary() = default;

void GraphicsLibrary::open(std::int16_t& driver, std::int16_t& mode, const DriverDirectory& directory) {
  if (isOpen()) {
    close();
  }
  lastResult_ = install(driver, mode, directory);
  // mode is not restored on failure: if detection succeeds and the file then fails to load, driver
  // ends as the error code while mode stays 2.
  if (lastResult_ != graphicsResult::ok && lastResult_ != graphicsResult::modeNotSet) {
    driver = lastResult_;
  }
}

// The directory is stored once a display is known: without one it is never
// needed, and finding it may cost.
std::int16_t GraphicsLibrary::install(std::int16_t& driver, std::int16_t& mode, const DriverDirectory& directory) {
  // A request for detection without a display falls through to the second branch, since 0 is not
  // 9, and gives notDetected. An explicit 9 skips the availability question and keeps the caller's
  // mode.
  if (driver == detectRequest && video_.graphicsAvailable()) {
    driver = vgaDriver;
    mode = vgaHighMode;
  } else if (driver != vgaDriver) {
    return graphicsResult::notDetected;
  }
  // The file is looked for under the stored, possibly shortened directory, not under the path as
  // handed in.
  directory_ = storedDriverDirectory(directory.path(), maxDirectoryLength);

  DriverFile file = loadDriverFile(directory_, driverFileName);
  if (file.result != graphicsResult::ok) {
    return file.result;
  }
  DecodedDriver decoded = decodeDriver(file.bytes(), vgaDriverName);
  if (!decoded.contents || decoded.contents->driverNumber != vgaDriver) {
    return graphicsResult::invalidDriver;
  }
  // The nothrow form turns a failed allocation into a result code instead of an exception.
  std::unique_ptr<std::uint8_t[]> workBuffer(new (std::nothrow) std::uint8_t[workBufferSize]);
  if (!workBuffer) {
    return graphicsResult::noMemory;
  }
  // The driver sets only a mode it lists, on a display that takes it.
  if (mode != vgaHighMode || !offersScreenMode(*decoded.contents) ||
      !video_.enterGraphics(decoded.contents->palette)) {
    // enterGraphics() is the last operand tested, so a wrong mode or an unlisted one ends here
    // with the display untouched. Driver 9 with mode 0 is such a case.
    return graphicsResult::modeNotSet;
  }

  // From here isOpen() is true. The selections below go through target(), so they must come after
  // this assignment and after the switch to graphics.
  driver_ = std::make_unique<OpenDriver>(std::move(file), std::move(*decoded.contents), std::move(workBuffer),
                                         video_.framebuffer());
  driver_->xAspect = driver_->contents.aspect;
  driver_->yAspect = aspectDenominator;
  const auto highestColour = static_cast<std::int16_t>(displayColours - 1);
  selectColour(highestColour);
  selectFill(1, highestColour);
  return graphicsResult::ok;
}

std::int16_t GraphicsLibrary::close() {
  if (!isOpen()) {
    // A close with nothing open still replaces the stored result, so lastResult() no longer tells
    // how the last open went.
    return lastResult_ = graphicsResult::notOpen;
  }
  video_.leaveGraphics();
  driver_.reset();
  return lastResult_ = graphicsResult::ok;
}

GraphicsLibrary::OpenDriver& GraphicsLibrary::target() {
  if (!driver_) {
    guardStop(notInitializedText);
  }
  // An open driver is not enough: the adapter is asked on every call whether it is still in
  // graphics mode.
  if (!video_.inGraphicsMode()) {
    guardStop(notInGraphicsModeText);
  }
  return *driver_;
}

void GraphicsLibrary::guardStop(std::string_view text) {
  writeText(consoleOutput_, text);
  writeLineEnd(consoleOutput_);
  checkIoResult(consoleOutput_.io);
  stopProgram(guardExitCode);
}

void GraphicsLibrary::drawn() { video_.frameChanged(); }

// The pattern keeps all 16 bits, so 256 is not pattern 0, while a colour of 259 is stored as 3.
void GraphicsLibrary::selectFill(std::int16_t pattern, std::int16_t colour) {
  OpenDriver& d = target();
  d.fillPattern = pattern;
  d.fillColour = static_cast<std::uint8_t>(colour);
}

void GraphicsLibrary::selectColour(std::int16_t colour) { target().colour = static_cast<std::uint8_t>(colour); }

void GraphicsLibrary::fillBar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  OpenDriver& d = target();
  ::fillBar(d.canvas, Rect{x1, y1, x2, y2}, d.fillPixelColour());
  drawn();
}

void GraphicsLibrary::drawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  OpenDriver& d = target();
  ::drawLine(d.canvas, x1, y1, x2, y2, d.colour);
  drawn();
}

void GraphicsLibrary::drawPieSlice(std::int16_t x, std::int16_t y, std::int16_t startAngle, std::int16_t endAngle,
                                   std::int16_t radius) {
  OpenDriver& d = target();
  // Multiplying before dividing keeps the fraction, and the 32-bit type holds products too big for
  // 16 bits. Radius 33 with aspect 9000 gives 297000 / 10000 = 29, the remainder dropped.
  const auto yRadius = static_cast<std::int32_t>(radius) * d.xAspect / d.yAspect;
  ::drawPieSlice(d.canvas, Ellipse{x, y, radius, static_cast<int>(yRadius)}, ArcAngles{startAngle, endAngle},
                 d.fillPixelColour(), d.colour);
  drawn();
}

void GraphicsLibrary::drawEllipticArc(std::int16_t x, std::int16_t y, std::int16_t startAngle, std::int16_t endAngle,
                                      std::int16_t xRadius, std::int16_t yRadius) {
  // Both radii are used as given; unlike the pie slice, no aspect correction is applied.
  OpenDriver& d = target();
  ::drawEllipticArc(d.canvas, Ellipse{x, y, xRadius, yRadius}, ArcAngles{startAngle, endAngle}, d.colour);
  drawn();
}

void GraphicsLibrary::drawText(std::int16_t x, std::int16_t y, std::string_view text) {
  OpenDriver& d = target();
  ::drawText(d.canvas, x, y, text, d.contents.font, d.colour);
  drawn();
}
