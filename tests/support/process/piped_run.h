// A whole run of a program with pipes for all three standard streams and no
// terminal at all: the given input is written and closed, both outputs are
// collected until the program ends. A program still running at the deadline
// is killed and reported as timed out.
#pragma once

#include <string>
#include <string_view>

#include "support/process/child_process.h"
#include "support/process/exit_status.h"
#include "support/process/timeouts.h"

namespace e2e {

struct PipedResult {
  ExitStatus exit;
  std::string output;
  std::string errorOutput;
};

PipedResult runPiped(const LaunchSpec& launch, std::string_view input, Duration timeout = defaultTimeout);

}  // namespace e2e
