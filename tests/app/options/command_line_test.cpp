// The choices a run gets from mesh3's arguments and MESH3_SCREEN (the
// answers printed instead of a run are tested through the programs, in
// tests/e2e/command_line_test.cpp).
#include "app/options/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

struct ChoiceCase {
  std::vector<const char*> arguments;
  const char* screenVariable;
  ScreenChoice screen;
  bool wholePcInWindow;
};

const ChoiceCase choiceCases[] = {
    {{}, nullptr, ScreenChoice::automatic, false},
    {{}, "", ScreenChoice::automatic, false},
    {{"--screen=window"}, nullptr, ScreenChoice::window, false},
    {{"--screen", "terminal"}, nullptr, ScreenChoice::terminal, false},
    {{"--screen=none"}, nullptr, ScreenChoice::none, false},
    {{}, "terminal", ScreenChoice::terminal, false},
    {{"--screen=auto"}, "none", ScreenChoice::automatic, false},
    {{"--screen=none", "--screen=window"}, nullptr, ScreenChoice::window, false},
    {{"--window"}, "window", ScreenChoice::window, true},
    {{"--"}, nullptr, ScreenChoice::automatic, false},
    {{"--window", "--screen=none", "--"}, nullptr, ScreenChoice::none, true},
};

TEST(CommandLineChoices, OptionWinsOverTheVariableAndTheLastOptionWins) {
  for (const ChoiceCase& run : choiceCases) {
    SCOPED_TRACE(testing::PrintToString(std::vector<std::string>(run.arguments.begin(), run.arguments.end())) +
                 " MESH3_SCREEN=" + (run.screenVariable ? run.screenVariable : "(unset)"));
    const ParsedCommandLine parsed = parseCommandLine(run.arguments, run.screenVariable);
    ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed));
    EXPECT_EQ(std::get<CommandLine>(parsed).screen, run.screen);
    EXPECT_EQ(std::get<CommandLine>(parsed).wholePcInWindow, run.wholePcInWindow);
  }
}

// mesh3 takes no operands, so whatever follows "--" is a mistake, however
// much it looks like an option.
TEST(CommandLineChoices, NothingMayFollowTheEndOfTheOptions) {
  for (const std::vector<const char*>& arguments :
       {std::vector<const char*>{"--", "--help"}, {"--", "Coef.txt"}, {"--window", "--", "--"}}) {
    const ParsedCommandLine parsed = parseCommandLine(arguments, nullptr);
    ASSERT_TRUE(std::holds_alternative<ImmediateAnswer>(parsed));
    const ImmediateAnswer& answer = std::get<ImmediateAnswer>(parsed);
    EXPECT_EQ(answer.exitCode, usageErrorExitCode);
    EXPECT_EQ(answer.errorOutput, usageErrorText("mesh3", "unexpected argument " + quoted(arguments.back())));
    EXPECT_EQ(answer.output, "");
  }
}

// The end of --help names the bug reports' and the home page's addresses,
// each only when the build has one.
TEST(CommandLineHelp, NamesEachAddressOnlyWhereThereIsOne) {
  EXPECT_EQ(contactLines("", ""), "");
  EXPECT_EQ(contactLines("https://bugs.test/mesh3", ""), "Report bugs to: <https://bugs.test/mesh3>\n");
  EXPECT_EQ(contactLines("", "https://mesh3.test"), "mesh3 home page: <https://mesh3.test>\n");
  EXPECT_EQ(contactLines("https://bugs.test/mesh3", "https://mesh3.test"),
            "Report bugs to: <https://bugs.test/mesh3>\nmesh3 home page: <https://mesh3.test>\n");
}

TEST(CommandLineChoices, NoProgramNameGivesNoArguments) {
  char* noArguments[] = {nullptr};
  EXPECT_TRUE(argumentsAfterProgramName(0, noArguments).empty());
}

}  // namespace
