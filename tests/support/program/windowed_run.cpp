/*
 * Starts a program on a pseudo-terminal with DISPLAY set to a given X server and follows its
 * window over a separate connection to that server. A test brings the run to the echo, sends the
 * next key through the session, then waits for a picture by turns of capturing the window and
 * waiting briefly on the session.
 */
#include "support/program/windowed_run.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace {

constexpr e2e::Duration pollSlice{1};

e2e::PtyOptions onTerminal(const std::string& program, const std::filesystem::path& directory,
                           const std::string& display, const std::vector<std::string>& extraEnvironment) {
  e2e::PtyOptions options;
  options.launch = {program, {}, directory, desktopEnvironment(display)};
  options.launch.environment.insert(options.launch.environment.end(), {"TERM=xterm-256color", "LANG=C.UTF-8"});
  // First, so that they win over the same names above.
  options.launch.environment.insert(options.launch.environment.begin(), extraEnvironment.begin(),
                                    extraEnvironment.end());
  return options;
}

}  // namespace

std::vector<std::string> desktopEnvironment(const std::string& display) {
  std::vector<std::string> environment = {"PATH=/usr/bin:/bin", "DISPLAY=" + display};
  if (const char* sanitizerOptions = std::getenv("ASAN_OPTIONS")) {
    environment.push_back(std::string("ASAN_OPTIONS=") + sanitizerOptions);
  }
  return environment;
}

void writeSampleCoefficientFile(const std::filesystem::path& directory) {
  std::ofstream file(directory / "Coef.txt", std::ios::binary);
  file << sampleCoefficientFile;
  // Closing flushes the buffered text, so the check below also catches a write that fails only at
  // that point.
  file.close();
  if (!file) {
    throw std::runtime_error("cannot write " + (directory / "Coef.txt").string());
  }
}

// x_ is declared before session_, so the watcher's connection is made before the program starts.
// With Watcher::none it stays empty, and destroyProgramWindow() and waitForWindowPicture() must
// not be called, as both dereference it.
WindowedRun::WindowedRun(const std::string& program, const std::filesystem::path& directory,
                         const std::string& display, const std::vector<std::string>& extraEnvironment, Watcher watcher)
    : x_(watcher == Watcher::connected ? std::optional<XConnection>(std::in_place, display) : std::nullopt),
      session_(onTerminal(program, directory, display, extraEnvironment)) {}

bool WindowedRun::destroyProgramWindow() {
  const auto window = x_->findViewableWindow(programWindowTitle);
  return window && x_->destroyWindow(*window);
}

bool WindowedRun::reachEcho() {
  // The end of the mode prompt as the screen shows it: the prompt's
  // trailing blank is not part of the screen text.
  if (!session_.waitForText("файла (2)")) {
    return false;
  }
  session_.sendKeys("2\r");
  return session_.waitForText(sampleEchoEnd);
}

// A zero timeout only asks for the state: timedOut means still running.
bool WindowedRun::ended() { return session_.waitForExit(e2e::Duration(0)).kind != e2e::ExitStatus::Kind::timedOut; }

std::optional<RgbPicture> WindowedRun::waitForWindowPicture(const std::function<bool(const RgbPicture&)>& wanted,
                                                            e2e::Duration timeout) {
  const auto deadline = e2e::Clock::now() + timeout;
  for (;;) {
    if (const auto window = x_->findViewableWindow(programWindowTitle)) {
      windowSeen_ = true;
      if (auto picture = x_->capture(*window)) {
        // Stored before `wanted` judges it, so a rejected picture is still there for a failure
        // message.
        lastPicture_ = picture;
        if (wanted(*picture)) {
          return picture;
        }
      }
    }
    // Tested after the look, so even a zero timeout examines the window once. The wait on the
    // session also paces the loop.
    if (e2e::Clock::now() >= deadline ||
        session_.waitForExit(pollSlice).kind != e2e::ExitStatus::Kind::timedOut) {
      return std::nullopt;
    }
  }
}
