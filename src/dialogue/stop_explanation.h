// The line in plain words that follows the run-time error message, saying
// what went wrong in the user's terms: Coef.txt missing or unreadable and why,
// the number that was not one and where it was read, the system without a
// unique solution (or without coefficients at all), the result too large.
// Empty for every other stop.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/program_stop.h"
#include "runtime/text_handle.h"

// Where the coefficient file was looked for, as the explanation names it:
// the file's own name and the absolute path of its directory; no directory
// for a stream that has none (standard input).
struct CoefficientFilePlace {
  std::string name;
  std::string directory;
};

// What the run had seen when it stopped, beyond its I/O result.
struct StopContext {
  // The mode typed at the first prompt where it was neither 1 nor 2, so
  // that no coefficients were entered; empty otherwise.
  std::optional<std::int16_t> modeWithoutCoefficients;
};

// io: the run's I/O result, which keeps the token of a failed number read.
// The line, "mesh3: " and the explanation of the stop of a run that read
// Coef.txt in the current directory, ends with "\n".
std::string explainStop(const ProgramStop& stop, const IoResult& io, const StopContext& context = {});

// The explanation itself, without the program's name and the line end, for
// a coefficient file read from the given place; empty where explainStop is.
std::string stopInPlainWords(const ProgramStop& stop, const IoResult& io, const CoefficientFilePlace& file,
                             const StopContext& context = {});

// A token as the explanation quotes it: CP866 letters shown as UTF-8, every
// other byte that is not printable ASCII (control bytes, line graphics,
// symbols, the non-breaking blank) as \xNN, at most 40 characters ("..." at
// the end of a longer one).
std::string quotedToken(const std::string& cp866Token);
