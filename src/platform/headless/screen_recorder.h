// Writes what a headless run shows on the PC screen into a folder, one
// picture at a time, numbered in the order they were taken: in text mode the
// text screen twice, as UTF-8 text (text-001.txt: its rows down to the last
// that holds something, each ending in a newline) and as the 640x400 picture
// the display shows, cursor included (text-001.png); in graphics mode the
// graphics screen as a PNG (screen-002.png).
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "platform/pc_screen/text_cell_screen.h"
#include "platform/pc_screen/pc_screen.h"

class ScreenRecorder {
 public:
  ScreenRecorder(std::filesystem::path folder, const PcScreen& screen) : folder_(std::move(folder)), screen_(screen) {}

  // Writes the screen now shown; throws RecordingFailed if a file cannot
  // be written.
  void record();
  int picturesTaken() const { return taken_; }

  // Whether `name` is the name of a file the recorder writes (text-NNN.txt,
  // text-NNN.png, screen-NNN.png), so that what an earlier recording left
  // in a folder can be told from what else is there.
  static bool writesFileNamed(std::string_view name);

  struct RecordingFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

 private:
  void writePicture(const std::filesystem::path& path) const;
  [[noreturn]] static void failedToWrite(const std::filesystem::path& path);

  std::filesystem::path folder_;
  const PcScreen& screen_;
  int taken_ = 0;
};

// The text screen's rows as UTF-8, as written into text-NNN.txt.
std::string textScreenAsUtf8(const TextCellScreen& screen);
