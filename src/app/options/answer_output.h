// Writing an answer given instead of a run (the help, the version, a usage
// error) to standard output and standard error, with the check that
// command-line tools make: an answer that could not be written whole is a
// failure, not a success.
//
//   if (const auto* answer = std::get_if<ImmediateAnswer>(&parsed)) {
//     return writeImmediateAnswer("mesh3", *answer);
//   }
#pragma once

#include <string>
#include <string_view>

#include "app/options/command_line.h"

// The exit code when standard output refused the answer.
inline constexpr int answerNotWrittenExitCode = 1;

// Writes the answer and returns the exit code to end with: the answer's own,
// or answerNotWrittenExitCode where standard output could not take it all (a
// full disk, a closed descriptor), after "NAME: write error: REASON" on
// standard error.
int writeImmediateAnswer(std::string_view programName, const ImmediateAnswer& answer);

// "NAME: write error: REASON" and a line end, for the errno of a write that
// failed.
std::string writeErrorLine(std::string_view programName, int error);
