// The graphics library: the open (detection, the driver file, the mode switch,
// the defaults), the drawing operations, the close, and the guard.
//
// While the library is open its drawing target is the loaded driver, which
// draws into the display adapter's framebuffer; otherwise every drawing and
// drawing-state operation reaches the guard, which writes
// "BGI Error: Graphics not initialized (use InitGraph)" on the console output
// and stops the program with exit code 1.
//
// Coordinates, angles, radii, colours and pattern numbers are 16-bit values;
// a colour uses its low 8 bits, of which the 16-colour display shows the low 4.
// The viewport is the whole screen with clipping on; it is never changed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/video_adapter.h"
#include "screen/driver_directory.h"
#include "runtime/text_handle.h"

// The driver file of the one display this platform offers.
inline constexpr std::string_view driverFileName = "EGAVGA.BGI";

class GraphicsLibrary {
 public:
  // Sets up the library's own state only; the display is not touched.
  GraphicsLibrary(VideoAdapter& video, TextHandle& consoleOutput);
  GraphicsLibrary(const GraphicsLibrary&) = delete;
  GraphicsLibrary& operator=(const GraphicsLibrary&) = delete;
  ~GraphicsLibrary();

  // driver 0 asks for detection. On success driver and mode hold the detected
  // driver (9) and mode (2); on failure driver holds a graphicsResult code,
  // except when the driver could not set the mode, which leaves the detected
  // driver there. An open while open first closes.
  void open(std::int16_t& driver, std::int16_t& mode, const DriverDirectory& directory);
  // Back to the text mode (whose screen comes back empty) and not open;
  // graphicsResult::notOpen if it was not open.
  std::int16_t close();
  bool isOpen() const { return driver_ != nullptr; }
  // The result code of the last open or close (graphicsResult).
  std::int16_t lastResult() const { return lastResult_; }

  // Pattern 0 fills with the background colour (0); every other pattern fills
  // solid in the colour, as pattern 1 does (hatched patterns are not provided).
  void selectFill(std::int16_t pattern, std::int16_t colour);
  void selectColour(std::int16_t colour);
  void fillBar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
  void drawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
  // The Y radius is radius x aspect / 10000, the aspect value being the driver's.
  void drawPieSlice(std::int16_t x, std::int16_t y, std::int16_t startAngle, std::int16_t endAngle,
                    std::int16_t radius);
  void drawEllipticArc(std::int16_t x, std::int16_t y, std::int16_t startAngle, std::int16_t endAngle,
                       std::int16_t xRadius, std::int16_t yRadius);
  void drawText(std::int16_t x, std::int16_t y, std::string_view text);

  // The guard's two texts.
  static constexpr std::string_view notInitializedText = "BGI Error: Graphics not initialized (use InitGraph)";
  static constexpr std::string_view notInGraphicsModeText = "BGI Error:  Not in graphics mode";

 private:
  struct OpenDriver;

  // The open from storing the directory to the defaults; the result code.
  std::int16_t install(std::int16_t& driver, std::int16_t& mode, const DriverDirectory& directory);
  // The drawing target: the open driver, or the guard stop.
  OpenDriver& target();
  [[noreturn]] void guardStop(std::string_view text);
  void drawn();

  VideoAdapter& video_;
  TextHandle& consoleOutput_;
  std::string directory_;  // as stored by the last open
  std::unique_ptr<OpenDriver> driver_;
  std::int16_t lastResult_ = 0;
};
