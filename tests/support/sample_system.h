// The sample mesh system the tests run: a = ((30, -10, 0), (-10, 40, -20),
// (0, -20, 50)) and b = (5, 0, -3). As a coefficient file (a row a line, then
// b), as its twelve numbers on one line, and the three equations the program
// echoes for it.
#pragma once

#include <string>
#include <vector>

inline const std::string sampleCoefficientFile = "30 -10 0\n-10 40 -20\n0 -20 50\n5 0 -3\n";
inline const std::string sampleOnOneLine = "30 -10 0 -10 40 -20 0 -20 50 5 0 -3";
inline const std::vector<std::string> sampleEcho = {
    "30J1 - 10J2 =  5;",
    " - 10J1 + 40J2 - 20J3 =  0;",
    " - 20J2 + 50J3 = -3;",
};
