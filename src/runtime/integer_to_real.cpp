// Exact conversion of a 32-bit integer to a Real: every such integer has at
// most 32 significant bits, well within the 40 of the significand.
#include "runtime/real.h"
#include "runtime/real_parts.h"

Real integerToReal(std::int32_t n) {
  // Through the unsigned type so that the magnitude of INT32_MIN is 2^31.
  const std::uint32_t magnitude =
      n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
  return real_parts::realFromWord(real_parts::exactIntegerWord(n < 0, magnitude));
}
