// A whole run of a program with pipes for all three standard streams and no
// terminal at all: the given input is written and closed, both outputs are
// collected until the program ends. A program still running at the deadline
// is killed and reported as timed out.
#pragma once

#include <string>
#include <string_view>

#include "e2e/support/child_process.h"
#include "e2e/support/exit_status.h"
#include "e2e/support/timeouts.h"

namespace e2e {

struct PipedResult {
  ExitStatus exit;
  std::string output;
  std::string errorOutput;
};

PipedResult runPiped(const LaunchSpec& launch, std::string_view input, Duration timeout = defaultTimeout);

}  // namespace e2e
