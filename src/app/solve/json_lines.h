// The results as JSON Lines: one object per file, on one line, with every
// key always present:
//
//   {"file":"a.txt","equations":["30J1 - 10J2 =  5;", ...],
//    "currents":["0.17","0.02","-0.05"],
//    "currents_precise":["0.172093023255","0.0162790697675","-0.0534883720929"],
//    "error":null,"explanation":null}
//
// The currents are strings, the program's own texts, so that no reader
// turns them into its own kind of number first. A file that stopped has
// "currents" and "currents_precise" null, its code in "error" and the
// explanation in "explanation"; "equations" is empty when the reads stopped.
// Text that is not UTF-8 (a file name can be any bytes) has U+FFFD in place
// of each byte or sequence that is no character.
#pragma once

#include <string>

#include "app/solve/solved_file.h"

// Ends with "\n".
std::string jsonLine(const SolvedFile& result);
