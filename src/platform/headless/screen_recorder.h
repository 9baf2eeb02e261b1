// Writes what a headless run shows into a folder, one file per picture,
// numbered in the order they were taken: in text mode the text screen as
// UTF-8 text (text-001.txt: its rows down to the last that holds something,
// each ending in a newline), in graphics mode the graphics screen as a PNG
// (screen-002.png).
#pragma once

#include <filesystem>
#include <stdexcept>

#include "platform/headless/headless_graphics_display.h"
#include "platform/headless/headless_text_screen.h"

class ScreenRecorder {
 public:
  ScreenRecorder(std::filesystem::path folder, const HeadlessTextScreen& text, const HeadlessGraphicsDisplay& graphics)
      : folder_(std::move(folder)), text_(text), graphics_(graphics) {}

  // Writes the screen now shown; throws RecordingFailed if the file cannot
  // be written.
  void record();
  int picturesTaken() const { return taken_; }

  struct RecordingFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

 private:
  std::filesystem::path nextPath(const char* stem, const char* extension);
  [[noreturn]] void failedToWrite(const std::filesystem::path& path);

  std::filesystem::path folder_;
  const HeadlessTextScreen& text_;
  const HeadlessGraphicsDisplay& graphics_;
  int taken_ = 0;
};

// The text screen's rows as UTF-8, as written into text-NNN.txt.
std::string textScreenAsUtf8(const HeadlessTextScreen& screen);
