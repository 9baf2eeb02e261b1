// The echo's rules for one equation: a term only for a nonzero coefficient
// (its sign read from the exact value), " - " before a negative one and
// " + " before a positive one except in the first column, the magnitude
// rounded half away from zero to a whole number at least two wide and never
// cut, and the right side likewise after " = ", its sign kept.
#include "dialogue/equation_echo.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/headless_pc.h"
#include "support/real_values.h"

namespace {

struct EchoCase {
  std::array<const char*, 3> coefficients;
  const char* rightSide;
  std::string expected;
};

// The first of the three echoed lines, with the other two equations zero.
std::string echoOf(const EchoCase& c) {
  HeadlessPc machine;
  const ProgramSettings settings{"/nonexistent"};
  Program program(machine.pc, settings);
  program.console.startConsole();
  for (int j = 1; j <= 3; ++j) {
    program.a(1, j) = realFromText(c.coefficients[static_cast<std::size_t>(j - 1)]);
  }
  program.b(1) = realFromText(c.rightSide);
  echoSystem(program);
  program.console.closeConsole();
  EXPECT_EQ(machine.screen.rowText(1), " =  0;");
  EXPECT_EQ(machine.screen.rowText(2), " =  0;");
  return machine.screen.rowText(0);
}

TEST(EquationEcho, EachRowFollowsTheRules) {
  const EchoCase cases[] = {
      {{"30", "-10", "0"}, "5", "30J1 - 10J2 =  5;"},
      {{"-10", "40", "-20"}, "0", " - 10J1 + 40J2 - 20J3 =  0;"},
      {{"0", "-20", "50"}, "-3", " - 20J2 + 50J3 = -3;"},
      // Magnitudes are two wide and never cut.
      {{"5", "0", "0"}, "0", " 5J1 =  0;"},
      {{"250", "0", "0"}, "0", "250J1 =  0;"},
      {{"5", "250", "0"}, "1", " 5J1 + 250J2 =  1;"},
      {{"0", "0", "0"}, "1e2", " = 100;"},
      // A plus follows a zero term; only the first column goes without one.
      {{"0", "1", "0"}, "2", " +  1J2 =  2;"},
      {{"0", "0", "1"}, "3", " +  1J3 =  3;"},
      // Signs come from the exact value, magnitudes are rounded half away
      // from zero.
      {{"1", "0.3", "0"}, "0", " 1J1 +  0J2 =  0;"},
      {{"-0.3", "1", "0"}, "0", " -  0J1 +  1J2 =  0;"},
      {{"-0.3", "0.3", "0"}, "0.5", " -  0J1 +  0J2 =  1;"},
      {{"0", "2.5", "0"}, "-0.5", " +  3J2 = -1;"},
      {{"0", "0", "-2.5"}, "1e2", " -  3J3 = 100;"},
      {{"1", "-2.5", "2.5"}, "-0.4", " 1J1 -  3J2 +  3J3 = -0;"},
      // No term at all: the right side alone.
      {{"0", "0", "0"}, "12", " = 12;"},
  };
  for (const EchoCase& c : cases) {
    EXPECT_EQ(echoOf(c), c.expected) << c.coefficients[0] << " " << c.coefficients[1] << " "
                                      << c.coefficients[2] << " | " << c.rightSide;
  }
}

}  // namespace
