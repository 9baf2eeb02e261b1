#include "dialogue/keyboard_entry.h"

#include "runtime/cp866_text.h"
#include "runtime/integer_text.h"
#include "runtime/real_text.h"

namespace {

// "enter the coefficients a[i,j]" (with the Cyrillic a) and "... b[j]".
constexpr auto matrixHeading = cp866("   введите коэф. а[i,j]");
constexpr auto rightSideHeading = cp866("    введите коэф. b[j]");

}  // namespace

// Each readReal takes the next number of the typed line and waits for a new
// line only when that one is used up, so several numbers may stand on a line.
void readCoefficientsFromKeyboard(Program& program) {
  TextHandle& in = program.input();
  TextHandle& out = program.output();

  writeText(out, matrixHeading);
  writeLineEnd(out);
  checkIoResult(program.io);
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      writeText(out, " a[");
      writeInteger(out, i, 0);
      writeChar(out, ',', 0);
      writeInteger(out, j, 0);
      writeText(out, "] = ");
      endWrite(out);
      checkIoResult(program.io);
      program.a(i, j) = readReal(in);
      checkIoResult(program.io);
    }
  }

  writeText(out, rightSideHeading);
  writeLineEnd(out);
  checkIoResult(program.io);
  for (int i = 1; i <= 3; ++i) {
    writeText(out, " b[");
    writeInteger(out, i, 0);
    writeText(out, "] =");
    endWrite(out);
    checkIoResult(program.io);
    program.b(i) = readReal(in);
    checkIoResult(program.io);
  }

  readLineEnd(in);
  checkIoResult(program.io);
}
