#include "dialogue/coefficient_file.h"

#include "runtime/real_text.h"

// The data end at the end of the file or at a Ctrl-Z; reads after that give
// zero without a fault, and numbers after the twelfth are never read.
void readCoefficientsFromFile(Program& program) {
  TextHandle& file = program.coefficientFile;

  bindTextFile(file, "Coef.txt");
  openTextForReading(file);
  checkIoResult(program.io);
  // Read on all the same, as the old program would; the mark only explains
  // the stop that follows.
  program.coefficientFileInUtf16 = startsWithUtf16ByteOrderMark(file);
  skipUtf8ByteOrderMark(file);
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      program.a(i, j) = readReal(file);
      checkIoResult(program.io);
    }
  }
  for (int i = 1; i <= 3; ++i) {
    program.b(i) = readReal(file);
    checkIoResult(program.io);
  }
  closeTextFile(file);
  checkIoResult(program.io);
}
