// The stop at an arithmetic fault: the fault's run-time error at the calling
// statement. Kept out of line so the operations' fast paths stay small.
#include "runtime/program_stop.h"
#include "runtime/real_parts.h"
#include "runtime/source_location.h"

void real_parts::stopForFault(RealFault fault, std::source_location where) {
  stopWithRuntimeError(static_cast<std::uint16_t>(fault), codeLocationOf(where));
}
