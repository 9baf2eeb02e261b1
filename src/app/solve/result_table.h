// The results as a table of tab-separated values: a header line, then one
// line per file with its name, the three equations, the three currents with
// two decimals and with all twelve digits, the run-time error code and its
// explanation; the fields a result does not have are empty.
//
// A value never holds a raw tab or line end, so every line splits into the
// same fields: a backslash, a tab, a line feed and a carriage return are
// written as \\, \t, \n and \r (file names may hold any of them).
#pragma once

#include <string>

#include "app/solve/solved_file.h"

// Both end with "\n".
std::string resultTableHeader();
std::string resultTableRow(const SolvedFile& result);
