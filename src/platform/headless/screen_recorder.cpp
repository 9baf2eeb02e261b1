/*
 * Saves successive states of the PC screen as numbered files in one folder. A graphics screen
 * gives one PNG; a text screen gives a UTF-8 file and then a PNG with the same number. Names are
 * built and recognised from the same prefixes and types, so a change to one of these affects both.
 * A failed write ends the recording call with an exception.
 */
#include "platform/headless/screen_recorder.h"

#include <cstdio>
#include <fstream>

#include "platform/charset/cp866.h"
#include "platform/codecs/png_writer.h"

namespace {

// The pictures' names: a kind, a number of at least three digits, a type.
constexpr std::string_view graphicsScreenPrefix = "screen-";
constexpr std::string_view textScreenPrefix = "text-";
constexpr std::string_view pictureType = ".png";
constexpr std::string_view textType = ".txt";
constexpr std::size_t shortestNumber = 3;

// Pads with zeros but never cuts: 7 gives "007" and 1234 stays "1234".
std::string numberedFileName(std::string_view prefix, int number, std::string_view type) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%0*d", static_cast<int>(shortestNumber), number);
  return std::string(prefix) + digits + std::string(type);
}

// `name` is one that numberedFileName gives.
bool numberedName(std::string_view name, std::string_view prefix, std::string_view type) {
  if (!name.starts_with(prefix) || !name.ends_with(type)) {
    return false;
  }
  // The lengths cannot subtract below zero: the prefixes end in a hyphen and the types start with
  // a dot, so the two matches never overlap in a short name.
  const std::string_view number = name.substr(prefix.size(), name.size() - prefix.size() - type.size());
  return number.size() >= shortestNumber && number.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::string textScreenAsUtf8(const TextCellScreen& screen) {
  std::string text;
  for (int row = 0; row < screen.usedRows(); ++row) {
    text += encodeCp866AsUtf8(screen.rowText(row));
    text += '\n';
  }
  return text;
}

bool ScreenRecorder::writesFileNamed(std::string_view name) {
  return numberedName(name, graphicsScreenPrefix, pictureType) || numberedName(name, textScreenPrefix, pictureType) ||
         numberedName(name, textScreenPrefix, textType);
}

void ScreenRecorder::record() {
  // Counted before anything is written, so a recording that fails still uses up its number.
  ++taken_;
  if (screen_.inGraphicsMode()) {
    writePicture(folder_ / numberedFileName(graphicsScreenPrefix, taken_, pictureType));
    return;
  }
  const std::filesystem::path text = folder_ / numberedFileName(textScreenPrefix, taken_, textType);
  std::ofstream file(text, std::ios::binary | std::ios::trunc);
  file << textScreenAsUtf8(screen_.text());
  file.close();
  if (!file) {
    failedToWrite(text);
  }
  writePicture(folder_ / numberedFileName(textScreenPrefix, taken_, pictureType));
}

void ScreenRecorder::writePicture(const std::filesystem::path& path) const {
  IndexedPicture picture;
  // A fixed phase keeps the picture independent of the moment it is taken.
  screen_.paint(picture, steadyPhase);
  if (!writePngFile(path.string(), picture)) {
    failedToWrite(path);
  }
}

// A screen only partly written is no record of it: the file goes.
void ScreenRecorder::failedToWrite(const std::filesystem::path& path) {
  // With an error code, remove reports failure without throwing, so the caller gets
  // RecordingFailed even if the file cannot be removed.
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  throw RecordingFailed("cannot write " + path.string());
}
