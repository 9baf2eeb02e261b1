// The signals that stop a run of mesh3 on a terminal from outside, each with
// the exit code and the standard error it ends the run with: SIGINT is
// Ctrl-C reported by the operating system (exit code 255, nothing shown:
// "^C" belongs to the break key typed); SIGTERM and SIGHUP end the run with
// 128 plus the signal's number.
#pragma once

#include <signal.h>

#include <string>

#include "support/process/exit_status.h"

namespace e2e {

struct StopSignal {
  std::string name;
  int signal;
  ExitStatus exit;
  std::string errorOutput;
};

inline const StopSignal stopSignals[] = {
    {"Sigterm", SIGTERM, ExitStatus::exitedWith(128 + SIGTERM), "mesh3: stopped by a signal\n"},
    {"Sighup", SIGHUP, ExitStatus::exitedWith(128 + SIGHUP), "mesh3: stopped by a signal\n"},
    {"Sigint", SIGINT, ExitStatus::exitedWith(255), ""},
};

}  // namespace e2e
