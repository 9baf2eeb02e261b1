// mesh3 run by a user at a terminal (a pty of the harness) on a desktop (an
// X server): the sample coefficient file in the run's directory, file mode
// chosen, and the results window watched from outside the program through a
// connection of the watcher's own.
//
//   WindowedRun run(mesh3Path, directory, server.display());
//   run.reachEcho();              // "2" Enter, the three equations shown
//   run.session().sendKeys("\r");  // the Enter before the solution
//   auto shown = run.waitForWindowPicture(notBlack, deadline);
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "e2e/support/pty_session.h"
#include "e2e/support/rgb_picture.h"
#include "window/support/x_connection.h"

// The window's title, and a run's sample system with its last echoed line.
inline const std::string programWindowTitle = "mesh3";
inline const std::string sampleCoefficientFile = "30 -10 0\n-10 40 -20\n0 -20 50\n5 0 -3\n";
inline const std::string sampleEchoEnd = "50J3 = -3;";

// Writes the sample Coef.txt into `directory`; throws if it cannot.
void writeSampleCoefficientFile(const std::filesystem::path& directory);

class WindowedRun {
 public:
  WindowedRun(const std::string& program, const std::filesystem::path& directory, const std::string& display);

  e2e::PtySession& session() { return session_; }

  // Answers the mode prompt with file mode and waits for the echo; false if
  // either did not show in time.
  bool reachEcho();

  // Polls until the program's window is viewable and shows a picture that
  // `wanted` accepts, keeping the program's terminal output flowing. The
  // last picture seen (if any) is kept in lastPicture() either way; nothing
  // is returned at the deadline or once the program has ended.
  std::optional<RgbPicture> waitForWindowPicture(const std::function<bool(const RgbPicture&)>& wanted,
                                                 e2e::Duration timeout);
  const std::optional<RgbPicture>& lastPicture() const { return lastPicture_; }
  bool windowSeen() const { return windowSeen_; }
  // True once the program is gone (it is reaped then).
  bool ended();

 private:
  XConnection x_;
  e2e::PtySession session_;
  std::optional<RgbPicture> lastPicture_;
  bool windowSeen_ = false;
};
