#include "dialogue/coefficient_file.h"

#include "runtime/real_text.h"

void readCoefficientsFromFile(Program& program) {
  readCoefficientFile(program.coefficientFile, coefficientFileName, program.a, program.b);
}

void readCoefficientFile(TextHandle& file, std::string_view name, Matrix3& a, Vector3& b) {
  bindTextFile(file, name);
  openTextForReading(file);
  checkIoResult(file.io);
  readCoefficientsFromOpenFile(file, a, b);
}

// The data end at the end of the file or at a Ctrl-Z; reads after that give
// zero without a fault, and numbers after the twelfth are never read.
void readCoefficientsFromOpenFile(TextHandle& file, Matrix3& a, Vector3& b) {
  takeByteOrderMark(file);
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      a(i, j) = readReal(file);
      checkIoResult(file.io);
    }
  }
  for (int i = 1; i <= 3; ++i) {
    b(i) = readReal(file);
    checkIoResult(file.io);
  }
  closeTextFile(file);
  checkIoResult(file.io);
}
