// Exact conversion of a 32-bit integer to a Real: every such integer has at
// most 32 significant bits, well within the 40 of the significand.
#include <bit>

#include "runtime/real.h"
#include "runtime/real_parts.h"

using namespace real_parts;

Real integerToReal(std::int32_t n) {
  if (n == 0) {
    return Real{};
  }
  // Through the unsigned type so that the magnitude of INT32_MIN is 2^31.
  const std::uint32_t magnitude =
      n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
  const int bits = std::bit_width(magnitude);
  const std::uint64_t significand = std::uint64_t{magnitude} << (significandBits - bits);
  return realFromWord(packWord(n < 0, exponentBias - 1 + bits, significand));
}
