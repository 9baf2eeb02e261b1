// mesh3-record: runs mesh3 on the headless stand-in PC with keys from a file
// (or standard input) and keeps every screen the user would have seen.
//
//   mesh3-record [--] OUTPUT_DIR [KEYS_FILE]
//   mesh3-record --help | --version
//
// Each byte of the keys is one key; CR, LF and CR LF are each one Enter. Into
// OUTPUT_DIR (created if need be) go, numbered in order, the text screen as
// text-NNN.txt and as the picture the PC's display shows, text-NNN.png,
// whenever the program waits for a new input line in text mode,
// the graphics screen as screen-NNN.png whenever it waits in graphics mode,
// and the screen once more after the run has ended. The run happens in the
// current directory, so a Coef.txt there is read. What the run writes to
// standard error goes to standard error; its exit code is the recorder's.
// The recorder's own failures use codes no run ends with: 64 wrong usage,
// 66 keys not readable, 73 output not writable.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <variant>

#include "dialogue/run_program_to_exit.h"
#include "options/recorder_command_line.h"
#include "platform/headless/recording_keyboard.h"
#include "platform/headless/screen_recorder.h"
#include "platform/headless/scripted_keyboard.h"
#include "platform/installed_data.h"
#include "platform/pc.h"
#include "platform/pc_screen/pc_screen.h"
#include "platform/video_adapter.h"
#include "screen/graphics_library.h"

namespace {

constexpr int keysUnreadableExitCode = 66;
constexpr int outputUnwritableExitCode = 73;

// A read that fails on the way (a directory opens, but cannot be read) throws
// from inside the stream buffer.
bool readKeys(const std::optional<std::string>& path, std::string& keys) {
  try {
    if (!path) {
      keys.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
      return !std::cin.bad();
    }
    std::ifstream file(*path, std::ios::binary);
    if (!file) {
      return false;
    }
    keys.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
  } catch (const std::ios_base::failure&) {
    return false;
  }
}

int record(const std::filesystem::path& folder, const std::string& keys) {
  PcScreen screen;
  VideoAdapter video(screen, screen);
  ScriptedKeyboard script(keys);
  ScreenRecorder recorder(folder, screen);
  RecordingKeyboard keyboard(script, [&recorder] { recorder.record(); });
  Pc pc{video, keyboard};

  const RunOutcome outcome =
      runProgramToExit(pc, ProgramSettings{installedDataFile(driverFileName).usableDirectory().string()});
  recorder.record();
  std::cerr << outcome.message << std::flush;
  return outcome.exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // Past a file-size limit a write then fails (and is reported as a screen
  // that cannot be written) instead of killing the recorder halfway.
  std::signal(SIGXFSZ, SIG_IGN);
  const ParsedRecorderCommandLine parsed = parseRecorderCommandLine(argumentsAfterProgramName(argc, argv));
  if (const auto* answer = std::get_if<ImmediateAnswer>(&parsed)) {
    std::cout << answer->output << std::flush;
    std::cerr << answer->errorOutput << std::flush;
    return answer->exitCode;
  }
  const RecorderCommandLine& commandLine = std::get<RecorderCommandLine>(parsed);
  std::string keys;
  if (!readKeys(commandLine.keysFile, keys)) {
    std::cerr << "mesh3-record: cannot read the keys from " << commandLine.keysFile.value_or("standard input")
              << "\n";
    return keysUnreadableExitCode;
  }
  const std::filesystem::path folder(commandLine.outputDirectory);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::cerr << "mesh3-record: cannot create " << folder.string() << ": " << error.message() << "\n";
    return outputUnwritableExitCode;
  }
  try {
    return record(folder, keys);
  } catch (const ScreenRecorder::RecordingFailed& failure) {
    std::cerr << "mesh3-record: " << failure.what() << "\n";
    return outputUnwritableExitCode;
  }
}
