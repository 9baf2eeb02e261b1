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
#include <vector>

#include "support/pictures/rgb_picture.h"
#include "support/sample_system.h"
#include "support/terminal/pty_session.h"
#include "support/x_server/x_connection.h"

// The window's title, and a run's sample system with its last echoed line.
inline const std::string programWindowTitle = "mesh3";
// The end of the sample's echo, where the run waits for the Enter.
inline const std::string sampleEchoEnd = "50J3 = -3;";

// Writes the sample Coef.txt into `directory`; throws if it cannot.
void writeSampleCoefficientFile(const std::filesystem::path& directory);

// The environment of a program run on the desktop `display`: a plain PATH,
// the display, and a sanitizer build's settings (the window's system
// libraries keep allocations to the end, so its leak check is off there).
std::vector<std::string> desktopEnvironment(const std::string& display);

class WindowedRun {
 public:
  // Whether the test watches the window through a connection of its own, or
  // leaves the program the X server's only client.
  enum class Watcher { connected, none };

  // extraEnvironment: "NAME=value" entries added to the run's environment,
  // taking the place of any of the same name.
  WindowedRun(const std::string& program, const std::filesystem::path& directory, const std::string& display,
              const std::vector<std::string>& extraEnvironment = {}, Watcher watcher = Watcher::connected);

  e2e::PtySession& session() { return session_; }

  // Answers the mode prompt with file mode and waits for the echo; false if
  // either did not show in time.
  bool reachEcho();

  // With a watcher only:
  // Polls until the program's window is viewable and shows a picture that
  // `wanted` accepts, keeping the program's terminal output flowing. The
  // last picture seen (if any) is kept in lastPicture() either way; nothing
  // is returned at the deadline or once the program has ended.
  std::optional<RgbPicture> waitForWindowPicture(const std::function<bool(const RgbPicture&)>& wanted,
                                                 e2e::Duration timeout);
  const std::optional<RgbPicture>& lastPicture() const { return lastPicture_; }
  // Destroys the program's window from the watcher's connection, as another
  // client (a window manager, xdotool) may; false if there was none.
  bool destroyProgramWindow();
  bool windowSeen() const { return windowSeen_; }
  // True once the program is gone (it is reaped then).
  bool ended();

 private:
  std::optional<XConnection> x_;
  e2e::PtySession session_;
  std::optional<RgbPicture> lastPicture_;
  bool windowSeen_ = false;
};
