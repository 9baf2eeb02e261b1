// One file solved as mode 2 solves Coef.txt: the same reads, echo, solver
// and text forms, without a console and without the results screen. The
// run-time error that stops mode 2 stops the file here, with the same code
// and the same explanation.
#pragma once

#include <array>
#include <string>
#include <vector>

struct SolvedFile {
  std::string file;  // as given
  // The echo's three equations in UTF-8; none when the reads stopped first.
  std::vector<std::string> equations;
  bool solved = false;
  // Once solved: as the results screen shows them (two decimals), and with
  // all twelve digits.
  std::array<std::string, 3> currents{};
  std::array<std::string, 3> preciseCurrents{};
  // When stopped: the run-time error code and its explanation in plain words.
  int errorCode = 0;
  std::string explanation;
};

// file: a path, or "-" for standard input. Nothing stays open afterwards.
SolvedFile solveFile(const std::string& file);
