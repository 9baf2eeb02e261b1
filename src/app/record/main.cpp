// mesh3-record: runs mesh3 on the headless stand-in PC with keys from a file
// (or standard input) and keeps every screen the user would have seen.
//
//   mesh3-record [-f|--force] [--] OUTPUT_DIR [KEYS_FILE]
//   mesh3-record --help | --version
//
// Each byte of the keys is one key; CR, LF and CR LF are each one Enter. Into
// OUTPUT_DIR (created if need be, else empty, unless --force removes what an
// earlier recording left there) go, numbered in order, the text screen as
// text-NNN.txt and as the picture the PC's display shows, text-NNN.png,
// whenever the program waits for a new input line in text mode,
// the graphics screen as screen-NNN.png whenever it waits in graphics mode,
// and the screen once more after the run has ended. The run happens in the
// current directory, so a Coef.txt there is read. What the run writes to
// standard error goes to standard error; its exit code is the recorder's.
// The recorder's own failures use codes no run ends with: 64 wrong usage,
// 66 keys not readable, 73 output not writable or not empty.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "app/options/answer_output.h"
#include "app/options/recorder_command_line.h"
#include "dialogue/run_program_to_exit.h"
#include "platform/headless/recording_keyboard.h"
#include "platform/headless/screen_recorder.h"
#include "platform/headless/scripted_keyboard.h"
#include "platform/pc.h"
#include "platform/pc_screen/pc_screen.h"
#include "platform/process/installed_data.h"
#include "platform/video_adapter.h"
#include "runtime/console.h"
#include "screen/graphics_library.h"

namespace {

constexpr int keysUnreadableExitCode = 66;
constexpr int outputUnwritableExitCode = 73;

// The keys: the bytes of the file at `path`, or of standard input without
// it. 0, or the errno value of what failed.
int readKeys(const std::optional<std::string>& path, std::string& keys) {
  const int fd = path ? ::open(path->c_str(), O_RDONLY | O_CLOEXEC) : STDIN_FILENO;
  if (fd < 0) {
    return errno;
  }
  int error = 0;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      keys.append(buffer, static_cast<std::size_t>(got));
    } else if (!(got < 0 && errno == EINTR)) {
      error = got < 0 ? errno : 0;
      break;
    }
  }
  if (path) {
    ::close(fd);
  }
  return error;
}

// Why `folder` cannot be recorded into (empty if it can): a folder that
// holds anything would mix an earlier run's screens with this one's, unless
// --force clears them first. Nothing is changed here.
std::string folderTrouble(const std::filesystem::path& folder, bool force) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error) || force) {
    return {};  // made, or found wanting, when the recording starts
  }
  if (!std::filesystem::is_empty(folder, error) && !error) {
    return folder.string() +
           " is not empty: record into a new or empty folder, or give --force to remove an earlier "
           "recording's screens from it first";
  }
  return error ? "cannot read " + folder.string() + ": " + error.message() : std::string();
}

// The folder made if need be, and what an earlier recording left in it
// removed; empty, or why that failed.
std::string prepareFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    return "cannot create " + folder.string() + ": " + error.message();
  }
  std::vector<std::filesystem::path> earlier;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (ScreenRecorder::writesFileNamed(entry.path().filename().string())) {
      earlier.push_back(entry.path());
    }
  }
  if (error) {
    return "cannot read " + folder.string() + ": " + error.message();
  }
  for (const std::filesystem::path& file : earlier) {
    if (!std::filesystem::remove(file, error) && error) {
      return "cannot remove " + file.string() + ": " + error.message();
    }
  }
  return {};
}

int record(const std::filesystem::path& folder, const std::string& keys, const std::string& keysSource) {
  PcScreen screen;
  VideoAdapter video(screen, screen);
  ScriptedKeyboard script(keys);
  ScreenRecorder recorder(folder, screen);
  RecordingKeyboard keyboard(script, [&recorder] { recorder.record(); });
  Pc pc{video, keyboard};

  RunOutcome outcome =
      runProgramToExit(pc, ProgramSettings{installedDataFile(driverFileName).usableDirectory().string()});
  recorder.record();
  if (outcome.exitCode == Console::inputEndedExitCode) {
    outcome.message = "mesh3-record: the keys ran out before the program finished" +
                      (keys.empty() ? ": " + keysSource + " holds none" : std::string()) + "\n";
  }
  std::cerr << outcome.message << std::flush;
  return outcome.exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // Past a file-size limit a write then fails (and is reported as a screen
  // that cannot be written) instead of killing the recorder halfway.
  std::signal(SIGXFSZ, SIG_IGN);
  const ParsedRecorderCommandLine parsed =
      parseRecorderCommandLine(argumentsAfterProgramName(argc, argv), builtManualPage("mesh3-record.1"));
  if (const auto* answer = std::get_if<ImmediateAnswer>(&parsed)) {
    return writeImmediateAnswer("mesh3-record", *answer);
  }
  const RecorderCommandLine& commandLine = std::get<RecorderCommandLine>(parsed);
  const std::filesystem::path folder(commandLine.outputDirectory);
  if (const std::string trouble = folderTrouble(folder, commandLine.force); !trouble.empty()) {
    std::cerr << "mesh3-record: " << trouble << "\n";
    return outputUnwritableExitCode;
  }
  const std::string keysSource = commandLine.keysFile.value_or("standard input");
  if (!commandLine.keysFile && isatty(STDIN_FILENO)) {
    std::cerr << "mesh3-record: reading the keys from standard input; end them with Ctrl-D\n";
  }
  std::string keys;
  if (const int error = readKeys(commandLine.keysFile, keys); error != 0) {
    std::cerr << "mesh3-record: cannot read the keys from " << keysSource << ": "
              << std::generic_category().message(error) << "\n";
    return keysUnreadableExitCode;
  }
  if (const std::string trouble = prepareFolder(folder); !trouble.empty()) {
    std::cerr << "mesh3-record: " << trouble << "\n";
    return outputUnwritableExitCode;
  }
  try {
    return record(folder, keys, keysSource);
  } catch (const ScreenRecorder::RecordingFailed& failure) {
    std::cerr << "mesh3-record: " << failure.what() << "\n";
    return outputUnwritableExitCode;
  }
}
