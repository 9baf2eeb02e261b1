#include "platform/headless/screen_recorder.h"

#include <cstdio>
#include <fstream>

#include "platform/charset/cp866.h"
#include "platform/codecs/png_writer.h"

std::string textScreenAsUtf8(const TextCellScreen& screen) {
  std::string text;
  for (int row = 0; row < screen.usedRows(); ++row) {
    text += encodeCp866AsUtf8(screen.rowText(row));
    text += '\n';
  }
  return text;
}

void ScreenRecorder::record() {
  ++taken_;
  char number[16];
  std::snprintf(number, sizeof number, "%03d", taken_);
  if (screen_.inGraphicsMode()) {
    writePicture(folder_ / ("screen-" + std::string(number) + ".png"));
    return;
  }
  const std::filesystem::path text = folder_ / ("text-" + std::string(number) + ".txt");
  std::ofstream file(text, std::ios::binary | std::ios::trunc);
  file << textScreenAsUtf8(screen_.text());
  file.close();
  if (!file) {
    failedToWrite(text);
  }
  writePicture(folder_ / ("text-" + std::string(number) + ".png"));
}

void ScreenRecorder::writePicture(const std::filesystem::path& path) const {
  IndexedPicture picture;
  screen_.paint(picture, steadyPhase);
  if (!writePngFile(path.string(), picture)) {
    failedToWrite(path);
  }
}

// A screen only partly written is no record of it: the file goes.
void ScreenRecorder::failedToWrite(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  throw RecordingFailed("cannot write " + path.string());
}
