// Starting a program under test as a child process with chosen standard
// streams, in a new session, and collecting its exit.
//
// The child always gets a session of its own (setsid), so it never shares the
// test runner's terminal. With takeControllingTerminal, the stream given as
// input must be a terminal, and it becomes the child's controlling terminal
// with the child's process group in the foreground: Ctrl-C typed on it sends
// the child SIGINT. Signal dispositions and the signal mask are reset to the
// defaults, so the runner's own settings cannot leak into the program.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/process/exit_status.h"

namespace e2e {

struct LaunchSpec {
  std::string program;                     // path of the executable
  std::vector<std::string> arguments;      // after argv[0], which is the program path
  std::filesystem::path workingDirectory;  // empty: the runner's own
  std::vector<std::string> environment;    // "NAME=value"; nothing else is inherited
};

struct ChildStreams {
  int input = -1;
  int output = -1;
  int error = -1;
  bool takeControllingTerminal = false;
};

// Starts the child; throws std::system_error when it cannot be started (fork
// failed, the directory or the program could not be entered or executed).
pid_t spawnChild(const LaunchSpec& launch, const ChildStreams& streams);

// The child's end if it has ended, without waiting.
std::optional<ExitStatus> pollChildExit(pid_t pid);

// SIGKILL to the child's process group and reaping; for a child that must not
// outlive its test.
void killAndReap(pid_t pid);

}  // namespace e2e
