/*
 * Checks solveSystem on 3x3 systems small enough to work out by hand. Each test builds a System
 * with systemOf and runs it through solve, which turns a ProgramStop into a value to inspect. The
 * solver works in place, so the tests read the reduced matrix and right-hand side from the same
 * System as the solution J. They cover the choice of pivot row, singular systems and a factor out
 * of range.
 */
#include "solver/solve_system.h"

#include <gtest/gtest.h>

#include <optional>

#include "runtime/program_stop.h"
#include "support/real_bits.h"

namespace {

using real_bits::doubleOf;
using real_bits::realNear;

struct System {
  Matrix3 a;
  Vector3 b;
  Vector3 J;
};

// Shifts the 0-based literals to the 1-based indices of the solver's types. realNear cuts a double
// to 40 significant bits, so the small integers and powers of two used here arrive exactly.
System systemOf(const double (&a)[3][3], const double (&b)[3]) {
  System s;
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      s.a(i, j) = realNear(a[i - 1][j - 1]);
    }
    s.b(i) = realNear(b[i - 1]);
  }
  return s;
}

// Gives nullopt when the solver returns, else the stop it threw; s keeps whatever the elimination
// had done by then.
std::optional<ProgramStop> solve(System& s) {
  try {
    solveSystem(s.a, s.b, s.J);
    return std::nullopt;
  } catch (const ProgramStop& stop) {
    return stop;
  }
}

TEST(SolveSystem, SolvesTheSampleCircuit) {
  auto s = systemOf({{30, -10, 0}, {-10, 40, -20}, {0, -20, 50}}, {5, 0, -3});
  ASSERT_FALSE(solve(s));
  EXPECT_NEAR(doubleOf(s.J(1)), 37.0 / 215, 1e-12);
  EXPECT_NEAR(doubleOf(s.J(2)), 7.0 / 430, 1e-12);
  EXPECT_NEAR(doubleOf(s.J(3)), -23.0 / 430, 1e-12);
  // Upper-triangular afterwards, the eliminated elements exactly zero.
  EXPECT_TRUE(realIsZero(s.a(2, 1)) && realIsZero(s.a(3, 1)) && realIsZero(s.a(3, 2)));
  // Elimination subtracts from the rows below and leaves the pivot row unscaled, so 30 stays 30.
  EXPECT_EQ(doubleOf(s.a(1, 1)), 30);
}

// A zero pivot is exchanged with the first row below of largest magnitude,
// together with its right-hand side; the row left of the pivot is untouched.
TEST(SolveSystem, ExchangesOnlyAZeroPivot) {
  struct Case {
    const char* what;
    double a[3][3];
    double b[3];
    double firstRowAfter[3];
    double b1After;
  } cases[] = {
      {"a tie goes to the first row", {{0, 1, 2}, {3, 4, 5}, {-3, 1, 1}}, {1, 2, 3}, {3, 4, 5}, 2},
      {"the largest magnitude wins", {{0, 1, 2}, {1, 4, 5}, {4, 1, 1}}, {1, 2, 3}, {4, 1, 1}, 3},
      {"a tiny pivot stays", {{0x1p-10, 1, 2}, {5, 4, 5}, {1, 1, 9}}, {1, 2, 3}, {0x1p-10, 1, 2}, 1},
  };
  for (const auto& c : cases) {
    auto s = systemOf(c.a, c.b);
    ASSERT_FALSE(solve(s)) << c.what;
    for (int j = 1; j <= 3; ++j) {
      EXPECT_EQ(doubleOf(s.a(1, j)), c.firstRowAfter[j - 1]) << c.what << ", column " << j;
    }
    EXPECT_EQ(doubleOf(s.b(1)), c.b1After) << c.what;
    // Whatever was exchanged, J solves the original system.
    for (int i = 0; i < 3; ++i) {
      double lhs = 0;
      // Uses the case's own a, since s.a is reduced by now. The tolerance is loose because the
      // tiny pivot gives a factor of 5 / 2^-10 = 5120, which magnifies rounding.
      for (int j = 0; j < 3; ++j) lhs += c.a[i][j] * doubleOf(s.J(j + 1));
      EXPECT_NEAR(lhs, c.b[i], 1e-6) << c.what << ", equation " << i + 1;
    }
  }
}

TEST(SolveSystem, ASecondZeroPivotIsSearchedBelowOnly) {
  // After the first step row 2 is (0, 0, 1) and row 3 (0, 1, 0).
  auto s = systemOf({{1, 1, 1}, {1, 1, 2}, {1, 2, 1}}, {3, 4, 5});
  ASSERT_FALSE(solve(s));
  // Row 1 also holds a 1 in column 2; taking it would leave a(2,3) = 1 and b(2) = 3 instead of 0
  // and 2.
  EXPECT_EQ(doubleOf(s.a(2, 2)), 1);
  EXPECT_EQ(doubleOf(s.a(2, 3)), 0);
  EXPECT_EQ(doubleOf(s.b(2)), 2);
  EXPECT_EQ(doubleOf(s.J(1)), 0);
  EXPECT_EQ(doubleOf(s.J(2)), 2);
  EXPECT_EQ(doubleOf(s.J(3)), 1);
}

TEST(SolveSystem, SingularSystemsStopAtTheirDivision) {
  auto zero = systemOf({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 0, 0});
  auto equalRows = systemOf({{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, {1, 1, 1});
  // Row 3 minus rows 1 and 2 is (0, 0, 0), with right-hand side 0, so both elimination pivots are
  // 1 and only J3 divides by zero.
  auto sumRow = systemOf({{1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {1, 1, 2});
  const auto zeroStop = solve(zero);
  const auto equalRowsStop = solve(equalRows);
  const auto sumRowStop = solve(sumRow);
  for (const auto* stop : {&zeroStop, &equalRowsStop, &sumRowStop}) {
    ASSERT_TRUE(stop->has_value());
    EXPECT_EQ((*stop)->exitCode, 200);
    ASSERT_TRUE((*stop)->runtimeErrorAt);
  }
  // Equal rows fail in the elimination, the sum row only at J3.
  EXPECT_EQ(zeroStop->runtimeErrorAt->offset, equalRowsStop->runtimeErrorAt->offset);
  EXPECT_NE(equalRowsStop->runtimeErrorAt->offset, sumRowStop->runtimeErrorAt->offset);
  EXPECT_TRUE(realIsZero(sumRow.a(3, 3)));
}

// The pivot 2^-120 is small but not zero, so it stays, and the factor 2^120 / 2^-120 = 2^240
// exceeds a Real's largest exponent, 126.
TEST(SolveSystem, AFactorTooLargeStopsWithOverflow) {
  auto s = systemOf({{0x1p-120, 1, 0}, {0x1p120, 1, 0}, {0, 0, 1}}, {1, 1, 1});
  const auto stop = solve(s);
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->exitCode, 205);
}

}  // namespace
