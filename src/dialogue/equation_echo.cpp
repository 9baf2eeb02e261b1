#include "dialogue/equation_echo.h"

#include "runtime/integer_text.h"
#include "runtime/real_text.h"

namespace {

// Signs are tested on the stored value, exactly; the magnitude printed is the
// rounded one, so 0.3 still gets its operator and prints as " 0J2".
void writeOperator(Program& program, int j, RealOrder sign) {
  TextHandle& out = program.output();
  if (sign == RealOrder::greater && j > 1) {
    writeText(out, " + ");
    endWrite(out);
    checkIoResult(program.io);
  } else if (sign == RealOrder::less) {
    writeText(out, " - ");
    endWrite(out);
    checkIoResult(program.io);
  }
}

void writeTerm(Program& program, Real coefficient, int j) {
  TextHandle& out = program.output();
  writeReal(out, realAbs(coefficient), 2, 0);
  writeChar(out, 'J', 0);
  writeInteger(out, j, 0);
  endWrite(out);
  checkIoResult(program.io);
}

}  // namespace

void echoSystem(Program& program) {
  TextHandle& out = program.output();
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      const RealOrder sign = realCompare(program.a(i, j), Real{});
      writeOperator(program, j, sign);
      if (sign != RealOrder::equal) {
        writeTerm(program, program.a(i, j), j);
      }
    }
    writeText(out, " = ");
    writeReal(out, program.b(i), 2, 0);
    writeChar(out, ';', 0);
    writeLineEnd(out);
    checkIoResult(program.io);
  }
}
