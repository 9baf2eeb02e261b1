// What mesh3-solve's arguments ask for: the files in their order, the JSON
// choice, "--" and "-" (the answers printed instead of a run, usage errors
// among them, are tested through the program in tests/e2e/command_line_test.cpp).
#include "app/solve/solve_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

struct FilesCase {
  std::vector<const char*> arguments;
  bool json;
  std::vector<std::string> files;
};

const FilesCase filesCases[] = {
    {{"a.txt"}, false, {"a.txt"}},
    {{"b.txt", "--json", "a.txt", "b.txt"}, true, {"b.txt", "a.txt", "b.txt"}},
    {{"-", "a.txt"}, false, {"-", "a.txt"}},
    // After "--" everything is a file, options and "--" itself included.
    {{"--", "--json", "-h", "--"}, false, {"--json", "-h", "--"}},
    {{"--json", "--", "-"}, true, {"-"}},
};

TEST(SolveCommandLine, GivesTheFilesInTheirOrder) {
  for (const FilesCase& run : filesCases) {
    SCOPED_TRACE(testing::PrintToString(std::vector<std::string>(run.arguments.begin(), run.arguments.end())));
    const ParsedSolveCommandLine parsed = parseSolveCommandLine(run.arguments);
    ASSERT_TRUE(std::holds_alternative<SolveCommandLine>(parsed));
    EXPECT_EQ(std::get<SolveCommandLine>(parsed).json, run.json);
    EXPECT_EQ(std::get<SolveCommandLine>(parsed).files, run.files);
  }
}

TEST(SolveCommandLine, RefusesWhatCannotBeMeant) {
  const std::vector<std::vector<const char*>> refused = {
      {}, {"--json"}, {"--"}, {"-x", "a.txt"}, {"a.txt", ""}, {"-", "a.txt", "-"}, {"--jsonl", "a.txt"},
  };
  for (const auto& arguments : refused) {
    const ParsedSolveCommandLine parsed = parseSolveCommandLine(arguments);
    ASSERT_TRUE(std::holds_alternative<ImmediateAnswer>(parsed)) << arguments.size();
    EXPECT_EQ(std::get<ImmediateAnswer>(parsed).exitCode, usageErrorExitCode);
  }
}

}  // namespace
