#include "app/solve/solved_file.h"

#include <unistd.h>

#include <filesystem>
#include <string_view>
#include <system_error>

#include "app/solve/solve_command_line.h"
#include "dialogue/coefficient_file.h"
#include "dialogue/equation_echo.h"
#include "dialogue/stop_explanation.h"
#include "platform/charset/cp866.h"
#include "platform/disk_file.h"
#include "runtime/program_stop.h"
#include "runtime/real_text.h"
#include "screen/results_screen.h"
#include "solver/solve_system.h"

namespace {

constexpr std::string_view standardInputWords = "standard input";

// What the echo writes, kept as the CP866 bytes it is.
class CollectedText final : public TextDevice {
 public:
  std::uint16_t read(std::span<std::uint8_t>, std::size_t& count) override {
    count = 0;
    return 0;
  }
  std::uint16_t write(std::span<const std::uint8_t> bytes) override {
    text.append(bytes.begin(), bytes.end());
    return 0;
  }
  std::uint16_t close() override { return 0; }

  std::string text;
};

// Standard input, read like a file; left open for the process.
class StandardInput final : public TextDevice {
 public:
  std::uint16_t read(std::span<std::uint8_t> buffer, std::size_t& count) override {
    return readFromDescriptor(STDIN_FILENO, buffer, count);
  }
  std::uint16_t write(std::span<const std::uint8_t>) override { return FileTextDevice::notOpenForOutput; }
  std::uint16_t close() override { return 0; }
};

// The lines of the echo, each ended by CR LF, as UTF-8.
std::vector<std::string> echoedLines(std::string_view cp866) {
  std::vector<std::string> lines;
  for (std::size_t end; (end = cp866.find("\r\n")) != std::string_view::npos; cp866.remove_prefix(end + 2)) {
    lines.push_back(encodeCp866AsUtf8(cp866.substr(0, end)));
  }
  return lines;
}

// The file's name and the absolute path of its directory, symbolic links
// resolved as far as they exist, as the current directory is named for
// Coef.txt.
CoefficientFilePlace placeOf(const std::string& file) {
  if (file == standardInputName) {
    return {std::string(standardInputWords), ""};
  }
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(file, error);
  if (!path.has_filename()) {
    path = path.parent_path();  // "dir/" names dir; "/" stays itself
  }
  std::filesystem::path directory = std::filesystem::weakly_canonical(path.parent_path(), error);
  if (error) {
    directory = path.parent_path();
  }
  return {path.has_filename() ? path.filename().string() : path.string(), directory.string()};
}

// A handle keeps 79 characters of its name, as the old PC did, and a path
// given here may be longer: the file is opened by its whole path through the
// handle's own disk device, with the same open and the same check as mode 2.
void openByWholePath(TextHandle& handle, const std::string& file) {
  bindTextFile(handle, file);
  if (const auto code = handle.file.open(file); code != 0) {
    handle.io.code = code;
  } else {
    attachDevice(handle, handle.file, HandleState::reading);
  }
  checkIoResult(handle.io);
}

void readCoefficients(const std::string& file, TextHandle& handle, Matrix3& a, Vector3& b) {
  if (file != standardInputName) {
    openByWholePath(handle, file);
    readCoefficientsFromOpenFile(handle, a, b);
    return;
  }
  StandardInput standardInput;  // stateless; the handle is not used after the reads
  bindTextFile(handle, standardInputWords);
  attachDevice(handle, standardInput, HandleState::reading);
  readCoefficientsFromOpenFile(handle, a, b);
}

}  // namespace

SolvedFile solveFile(const std::string& file) {
  SolvedFile result;
  result.file = file;
  IoResult io;
  TextHandle input{io};
  CollectedText echo;
  TextHandle output{io};
  attachDevice(output, echo, HandleState::writing);
  Matrix3 a;
  Vector3 b;
  Vector3 J;
  try {
    readCoefficients(file, input, a, b);
    echoSystem(output, a, b);
    result.equations = echoedLines(echo.text);
    solveSystem(a, b, J);
  } catch (const ProgramStop& stop) {
    result.errorCode = stop.exitCode;
    result.explanation = stopInPlainWords(stop, io, placeOf(file));
    return result;
  }
  result.solved = true;
  for (int j = 1; j <= 3; ++j) {
    result.currents[static_cast<std::size_t>(j - 1)] = shownCurrentValue(J(j));
    result.preciseCurrents[static_cast<std::size_t>(j - 1)] = formatAllDigits(J(j));
  }
  return result;
}
