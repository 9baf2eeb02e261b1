// The line in plain words after the run-time error message, through the real
// program with piped input: standard error is exactly the message, CR LF,
// and the line, for each cause a user can meet.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/process/piped_run.h"
#include "support/program/dialogue_texts.h"
#include "support/program/mesh3_program.h"
#include "support/scratch_directory.h"

namespace e2e {
namespace {

using std::filesystem::path;

// One row of the table: prepare fills the fresh directory before the run, keys is the whole of
// standard input, and exitCode is checked twice, as the exit status and as the number that selects
// the run-time error pattern.
struct ExplainedStop {
  std::string name;
  std::function<void(const path&)> prepare;  // the run's directory
  std::string keys;
  int exitCode;
  std::string explanation;  // "DIR" stands for the directory's absolute path
};

void PrintTo(const ExplainedStop& run, std::ostream* out) { *out << run.name; }

void nothing(const path&) {}
// The text is captured by value, because the returned function runs in the test body, when the
// argument given here is long gone.
std::function<void(const path&)> coefficients(const std::string& contents) {
  return [contents](const path& directory) { writeFileIn(directory, "Coef.txt", contents); };
}

// ASCII text as an editor's "Unicode" saves it: UTF-16, little-endian, with
// its byte-order mark.
std::string inUtf16(const std::string& ascii) {
  std::string bytes = "\xFF\xFE";
  for (const char c : ascii) {
    bytes += c;
    // The zero high byte follows its character, so '3' becomes 33 00. It is appended as a char,
    // since the string literal "\0" would append nothing.
    bytes += '\0';
  }
  return bytes;
}

// The second line end in the keys of the 200 and 205 rows answers the pause after the echo, which
// comes before the elimination. In the long-token row a token of 51 bytes is expected cut to \x7F,
// 33 x's and three dots, 40 characters in all. In the last row 1e30 and 1e-30 each fit a six-byte
// real, whose limit is about 1.7e38, but their quotient 1e60 does not.
const ExplainedStop explainedStops[] = {
    {"NoCoefficientFile", nothing, "2\n", 2, "mesh3: Coef.txt was not found in DIR\n"},
    {"OnlyNamesMatchingButForCase",
     [](const path& directory) {
       // The two names can exist side by side only on a case-sensitive file system. The message is
       // expected to list COEF.TXT first although it is written second.
       writeFileIn(directory, "coef.txt", sampleCoefficientFile);
       writeFileIn(directory, "COEF.TXT", sampleCoefficientFile);
     },
     "2\n", 2,
     "mesh3: Coef.txt was not found in DIR; COEF.TXT and coef.txt match its name but for case, so none was "
     "taken: rename the one meant to Coef.txt\n"},
    {"CoefficientFileALinkInALoop",
     [](const path& directory) { std::filesystem::create_symlink("Coef.txt", directory / "Coef.txt"); },
     "2\n", 3,
     "mesh3: Coef.txt in DIR could not be opened: path not found (the directory cannot be read, or Coef.txt "
     "is a link in a loop)\n"},
    {"CoefficientFileADirectory",
     [](const path& directory) { std::filesystem::create_directory(directory / "Coef.txt"); },
     "2\n", 5,
     "mesh3: Coef.txt in DIR may not be read: access denied (it is not a plain file, or reading it is not "
     "allowed)\n"},
    // Reading this process's own memory from address 0 fails with EIO.
    {"CoefficientFileReadFault",
     [](const path& directory) { std::filesystem::create_symlink("/proc/self/mem", directory / "Coef.txt"); },
     "2\n", 161, "mesh3: Coef.txt in DIR could not be read: a disk fault, read fault (161)\n"},
    {"ModeNotAWholeNumber", nothing, "1.0\n", 106, "mesh3: '1.0' typed at the keyboard is not a whole number\n"},
    {"CoefficientWithADecimalComma", nothing, "1\n1,5\n", 106,
     "mesh3: '1,5' typed at the keyboard is not a number\n"},
    {"CyrillicCoefficient", nothing, "1\n\u041f\u0440\u0438\n", 106,
     "mesh3: '\u041f\u0440\u0438' typed at the keyboard is not a number\n"},
    {"BadNumberInTheFile", coefficients("30 -10 3,25 1 1 1 1 1 1 1 1 1"), "2\n", 106,
     "mesh3: '3,25' in Coef.txt is not a number\n"},
    {"LongTokenWithAControlByteInTheFile", coefficients("30 \x7f" + std::string(50, 'x')), "2\n", 106,
     "mesh3: '\\x7F" + std::string(33, 'x') + "...' in Coef.txt is not a number\n"},
    {"Utf16CoefficientFile", coefficients(inUtf16(sampleCoefficientFile)), "2\n", 106,
     "mesh3: '\\xFF\\xFE3' in Coef.txt is not a number: the file looks like UTF-16 text (it starts with a "
     "UTF-16 byte-order mark); save it as ASCII or UTF-8 text\n"},
    {"ModeNeitherOneNorTwo", nothing, "3\n\n", 200,
     "mesh3: mode 3 is neither 1 nor 2, so no coefficients were entered and the system stayed all zero (a "
     "division by zero in the elimination)\n"},
    {"ZeroSystemInTheFile", coefficients(""), "2\n\n", 200,
     "mesh3: the system has no unique solution (a division by zero in the elimination)\n"},
    {"ResultTooLarge", coefficients("1e-30 0 0 1e30 1 0 0 0 1 1 0 0"), "2\n\n", 205,
     "mesh3: a result is too large for the six-byte reals\n"},
};

// Only the first DIR is replaced; a text without one, as in the rows about typed input, comes back
// unchanged.
std::string withDirectory(std::string text, const std::string& directory) {
  const auto at = text.find("DIR");
  return at == std::string::npos ? text : text.replace(at, 3, directory);
}

class StopExplanation : public testing::TestWithParam<ExplainedStop> {};

TEST_P(StopExplanation, FollowsTheRuntimeErrorMessage) {
  const ExplainedStop& run = GetParam();
  ScratchDirectory directory;
  run.prepare(directory.path());
  const PipedResult result = runPiped(mesh3In(directory.path()), run.keys);

  EXPECT_EQ(result.exit, ExitStatus::exitedWith(run.exitCode));
  const std::string& errors = result.errorOutput;
  const auto lineEnd = errors.find("\r\n");
  // Ends the test when there is no CR LF: npos + 2 wraps round to 1, and the checks below would
  // split the text at a meaningless place.
  ASSERT_NE(lineEnd, std::string::npos) << errors;
  EXPECT_TRUE(matchesWhole(errors.substr(0, lineEnd + 2), runtimeErrorPattern(run.exitCode))) << errors;
  // Equality over all that remains makes any further output fail too. The path is made canonical,
  // with symbolic links resolved, to match the form expected in the program's message.
  EXPECT_EQ(errors.substr(lineEnd + 2),
            withDirectory(run.explanation, std::filesystem::canonical(directory.path()).string()));
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Mesh3, StopExplanation, testing::ValuesIn(explainedStops),
                         [](const testing::TestParamInfo<ExplainedStop>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
