#include "dialogue/equation_echo.h"

#include "runtime/integer_text.h"
#include "runtime/real_text.h"

namespace {

// Signs are tested on the stored value, exactly; the magnitude printed is the
// rounded one, so 0.3 still gets its operator and prints as " 0J2".
void writeOperator(TextHandle& out, int j, RealOrder sign) {
  if (sign == RealOrder::greater && j > 1) {
    writeText(out, " + ");
    endWrite(out);
    checkIoResult(out.io);
  } else if (sign == RealOrder::less) {
    writeText(out, " - ");
    endWrite(out);
    checkIoResult(out.io);
  }
}

void writeTerm(TextHandle& out, Real coefficient, int j) {
  writeReal(out, realAbs(coefficient), 2, 0);
  writeChar(out, 'J', 0);
  writeInteger(out, j, 0);
  endWrite(out);
  checkIoResult(out.io);
}

}  // namespace

void echoSystem(Program& program) { echoSystem(program.output(), program.a, program.b); }

void echoSystem(TextHandle& out, const Matrix3& a, const Vector3& b) {
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      const RealOrder sign = realCompare(a(i, j), Real{});
      writeOperator(out, j, sign);
      if (sign != RealOrder::equal) {
        writeTerm(out, a(i, j), j);
      }
    }
    writeText(out, " = ");
    writeReal(out, b(i), 2, 0);
    writeChar(out, ';', 0);
    writeLineEnd(out);
    checkIoResult(out.io);
  }
}
