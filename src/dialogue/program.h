// Everything one run of the program owns: its console, its file handle and
// the equations' data. Created zeroed at start-up, like the old program's
// data area, and passed to each stage of the run.
#pragma once

#include <cstdint>

#include "dialogue/run_program_to_exit.h"
#include "runtime/console.h"
#include "runtime/real_arrays.h"
#include "runtime/text_handle.h"
#include "screen/graphics_library.h"
#include "screen/results_screen.h"

// The low 16 bits of the integer typed at the first prompt.
using InputMode = std::int16_t;

struct Program {
  // The coefficient file is read under the console's eye: a stop asked for
  // during a long read ends it between refills.
  Program(Pc& pc, const ProgramSettings& settings)
      : pc(pc), settings(settings), console(pc, io), graphics(pc.video, console.output()) {
    coefficientFile.beforeRefill = [this] { console.stopIfRequestedDuringFileRead(); };
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Pc& pc;
  const ProgramSettings& settings;
  IoResult io;
  Console console;
  TextHandle coefficientFile{io};
  Matrix3 a;
  Vector3 b;
  Vector3 J;
  bool solved = false;  // J holds the solution
  InputMode mode = 0;
  GraphicsLibrary graphics;
  GraphicsVariables graphicsVariables;

  TextHandle& input() { return console.input(); }
  TextHandle& output() { return console.output(); }
};
