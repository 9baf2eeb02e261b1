// Fuzz target: Coef.txt read by readCoefficientsFromFile.
//
// Input: the whole file, written as Coef.txt into a scratch directory that is
// the current one for the whole run; the reader then runs in-process on a
// headless PC and a stop is caught as its ProgramStop.
//
// What must hold: the reader either returns, with the file closed and a and
// b (row by row, then the right-hand sides) equal to the values of the
// file's first twelve tokens, a zero for each token missing after the end of
// the data or a Ctrl-Z; or it stops with run-time error 106, and it does so
// exactly when one of those twelve tokens is not a real number. Whatever
// follows the twelfth token is never looked at; a UTF-8 byte-order mark at
// the very start is not part of the data. The tokens are found by the
// fuzz model of the token rules; each one's value is parseReal's, which the
// number token target checks against exact decimal values.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "dialogue/coefficient_file.h"
#include "fuzz_check.h"
#include "number_text_model.h"
#include "runtime/program_stop.h"
#include "runtime/real_text.h"
#include "support/headless_pc.h"
#include "support/scratch_directory.h"

namespace {

constexpr int coefficientCount = 12;
constexpr int invalidNumberResult = 106;

// The twelve values in file order, or the position of the first token that
// is not a real number.
struct ExpectedRead {
  std::vector<Real> values;
  std::optional<int> invalidAt;
};

ExpectedRead expectedRead(std::string_view file) {
  ExpectedRead expected;
  std::size_t at = file.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  for (int k = 0; k < coefficientCount; ++k) {
    const ScannedToken scanned = scanNumberToken(file, at, 64);
    at = scanned.next;
    const std::optional<Real> value = scanned.token.empty() ? Real{} : parseReal(scanned.token);
    if (!value) {
      expected.invalidAt = k;
      return expected;
    }
    expected.values.push_back(*value);
  }
  return expected;
}

std::vector<Real> readValues(const Program& program) {
  std::vector<Real> values;
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      values.push_back(program.a(i, j));
    }
  }
  for (int i = 1; i <= 3; ++i) {
    values.push_back(program.b(i));
  }
  return values;
}

void writeCoefficientFile(std::string_view bytes) {
  std::ofstream out("Coef.txt", std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  FUZZ_CHECK(out.flush(), std::string("cannot write Coef.txt"));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The directory goes when the run ends, however it ends but a crash.
  static const ScratchDirectory scratch;
  std::filesystem::current_path(scratch.path());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  writeCoefficientFile(file);
  const ExpectedRead expected = expectedRead(file);

  HeadlessPc pc;
  const ProgramSettings settings{"/nonexistent"};
  Program program(pc.pc, settings);
  std::optional<ProgramStop> stop;
  try {
    readCoefficientsFromFile(program);
  } catch (const ProgramStop& caught) {
    stop = caught;
  }

  if (expected.invalidAt) {
    FUZZ_CHECK(stop && stop->exitCode == invalidNumberResult && stop->runtimeErrorAt,
               "token " + std::to_string(*expected.invalidAt + 1) + " is no real number, yet the reader " +
                   (stop ? "stopped with " + std::to_string(stop->exitCode) : std::string("returned")));
    return 0;
  }
  FUZZ_CHECK(!stop, "the reader stopped with " + (stop ? std::to_string(stop->exitCode) : std::string()) +
                        " on twelve valid tokens");
  FUZZ_CHECK(program.coefficientFile.state == HandleState::closed, std::string("Coef.txt is left open"));
  const std::vector<Real> values = readValues(program);
  for (int k = 0; k < coefficientCount; ++k) {
    const auto index = static_cast<std::size_t>(k);
    FUZZ_CHECK(values[index] == expected.values[index],
               "number " + std::to_string(k + 1) + " is " + realBytes(values[index]) + ", expected " +
                   realBytes(expected.values[index]));
  }
  return 0;
}
