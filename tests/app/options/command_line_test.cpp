// The choices a run gets from mesh3's arguments and MESH3_SCREEN (the
// answers printed instead of a run are tested through the programs, in
// tests/e2e/command_line_test.cpp).
#include "app/options/command_line.h"

#include <gtest/gtest.h>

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

TEST(CommandLineChoices, NoProgramNameGivesNoArguments) {
  char* noArguments[] = {nullptr};
  EXPECT_TRUE(argumentsAfterProgramName(0, noArguments).empty());
}

}  // namespace
