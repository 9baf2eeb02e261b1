#include "platform/headless/screen_recorder.h"

#include <cstdio>
#include <fstream>

#include "platform/charset/cp866.h"
#include "platform/headless/png_writer.h"

std::string textScreenAsUtf8(const HeadlessTextScreen& screen) {
  std::string text;
  for (int row = 0; row < screen.usedRows(); ++row) {
    text += encodeCp866AsUtf8(screen.rowText(row));
    text += '\n';
  }
  return text;
}

void ScreenRecorder::record() {
  if (const Framebuffer* screen = graphics_.screen()) {
    const std::filesystem::path path = nextPath("screen", "png");
    if (!writePngFile(path.string(), *screen, graphics_.palette())) {
      failedToWrite(path);
    }
    return;
  }
  const std::filesystem::path path = nextPath("text", "txt");
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << textScreenAsUtf8(text_);
  file.close();
  if (!file) {
    failedToWrite(path);
  }
}

// A screen only partly written is no record of it: the file goes.
void ScreenRecorder::failedToWrite(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  throw RecordingFailed("cannot write " + path.string());
}

std::filesystem::path ScreenRecorder::nextPath(const char* stem, const char* extension) {
  ++taken_;
  char name[32];
  std::snprintf(name, sizeof name, "%s-%03d.%s", stem, taken_, extension);
  return folder_ / name;
}
