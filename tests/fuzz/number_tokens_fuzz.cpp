// Fuzz target: integer and real reads from a text handle.
//
// Input: byte 0 chooses how many bytes each refill of the handle's buffer
// brings (1 to 128), byte 1 which read takes the k-th token (bit k mod 8:
// 1 readInteger, 0 readReal); the rest is the text. Every token the model
// finds is read in turn, the I/O result being cleared after each so that the
// reading goes on past an invalid one.
//
// What must hold:
//   - each read takes exactly the model's token, of at most 32 (integer) or
//     64 (real) characters, whatever the refills; at the end a Ctrl-Z stays
//     unread;
//   - readInteger gives the token's value with I/O result 0 or, for a token
//     that is no integer within 32 bits, 0 with I/O result 106;
//   - readReal accepts exactly the tokens of the real syntax whose scale can
//     be reached and whose digits and value are not too large. Its value is
//     then within a few units of the 40th bit of the exact decimal value, or
//     zero (six zero bytes) for a value below the smallest Real; a rejected
//     token gives zero and I/O result 106. Next to the largest and the
//     smallest Real, where the rounding of the steps decides, both outcomes
//     are allowed.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_check.h"
#include "number_text_model.h"
#include "runtime/integer_text.h"
#include "runtime/real_parts.h"
#include "runtime/real_text.h"
#include "support/memory_device.h"

namespace {

constexpr std::size_t integerLimit = 32;
constexpr std::size_t realLimit = 64;
constexpr std::uint16_t invalidNumberResult = 106;

// The scales one or two scalings by at most 10^38 reach: a scale below -36
// is first divided by 10^36.
constexpr int lowestScale = -36 - 38;
constexpr int highestScale = 38;

const long double smallestReal = std::ldexp(1.0L, -128);
const long double largestReal = std::ldexp(2.0L - std::ldexp(1.0L, -39), 126);

bool allZeroBytes(Real x) { return x == Real{}; }

// The digit steps acc = 10 acc + digit that may round: those from the first
// one whose result reaches 2^40 on (below it every integer is a Real).
int roundedSteps(const std::string& digits) {
  std::uint64_t prefix = 0;
  int steps = 0;
  for (const char c : digits) {
    if (steps == 0) {
      prefix = prefix * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (steps > 0 || prefix >= (std::uint64_t{1} << 40)) {
      ++steps;
    }
  }
  return steps;
}

// Each rounded digit step may be off by half a unit in the multiplication
// and half in the addition (up to 2 units of the result once the relative
// errors add up); the power of ten is up to about 1.5 units off and its
// product rounded once more (4 units); a split scale does that twice.
int toleranceInUnits(const RealTokenParts& parts) {
  return 4 + 2 * roundedSteps(parts.digits) + (parts.scale < -36 ? 4 : 0);
}

long double unitInLastPlace(long double magnitude) { return std::ldexp(1.0L, std::ilogb(magnitude) - 39); }

std::string describe(std::string_view token, Real got, std::uint16_t io) {
  char text[64];
  std::snprintf(text, sizeof text, " (%.20Lg), I/O result %u", realValue(got), static_cast<unsigned>(io));
  return "token " + printable(token) + " -> " + realBytes(got) + text;
}

void checkRealRead(std::string_view token, Real got, std::uint16_t io) {
  const auto parts = realTokenParts(token);
  if (!parts || parts->scale < lowestScale || parts->scale > highestScale) {
    FUZZ_CHECK(io == invalidNumberResult && allZeroBytes(got), "not a reachable real: " + describe(token, got, io));
    return;
  }
  const long double band = toleranceInUnits(*parts) * std::ldexp(1.0L, -39);
  const bool noDigits = parts->digits.empty();
  const long double digitsValue = noDigits ? 0.0L : std::strtold(parts->digits.c_str(), nullptr);
  const std::string scaled = parts->digits + "e" + std::to_string(parts->scale);
  const long double exact = noDigits ? 0.0L : std::strtold(scaled.c_str(), nullptr);
  const long double signedExact = parts->negative ? -exact : exact;
  const auto seen = [&] {
    char text[48];
    std::snprintf(text, sizeof text, "; exact %.20Lg", signedExact);
    return describe(token, got, io) + text;
  };
  const auto clearlyTooLarge = [&](long double v) { return v > largestReal * (1 + band); };
  const auto clearlyInRange = [&](long double v) { return v < largestReal * (1 - band); };

  const bool mayReject = !clearlyInRange(digitsValue) || !clearlyInRange(exact);
  const bool mayAccept = !clearlyTooLarge(digitsValue) && !clearlyTooLarge(exact);
  if (io == invalidNumberResult) {
    FUZZ_CHECK(mayReject, "rejected a real in range: " + seen());
    FUZZ_CHECK(allZeroBytes(got), "a rejected real is not zero: " + seen());
    return;
  }
  FUZZ_CHECK(io == 0 && mayAccept, "accepted a real out of range: " + seen());
  if (realIsZero(got)) {
    FUZZ_CHECK(allZeroBytes(got), "a zero with stray bytes: " + seen());
    FUZZ_CHECK(exact < smallestReal * (1 + band), "a value above the smallest Real read as zero: " +
                                                      seen());
    return;
  }
  FUZZ_CHECK(exact > smallestReal * (1 - band), "a value below the smallest Real is not zero: " +
                                                    seen());
  FUZZ_CHECK(real_parts::realSignBit(got) == parts->negative, "wrong sign: " + seen());
  const long double error = std::fabs(std::fabs(realValue(got)) - exact);
  FUZZ_CHECK(error <= toleranceInUnits(*parts) * unitInLastPlace(exact),
             "value too far from the exact one: " + seen());
}

void checkIntegerRead(std::string_view token, std::int32_t got, std::uint16_t io) {
  const auto expected = integerTokenValue(token);
  const std::string seen = "token " + printable(token) + " -> " + std::to_string(got) + ", I/O result " +
                           std::to_string(io);
  if (expected) {
    FUZZ_CHECK(io == 0 && got == *expected, seen + "; expected " + std::to_string(*expected));
  } else {
    FUZZ_CHECK(io == invalidNumberResult && got == 0, seen + "; expected 0 and 106");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) {
    return 0;
  }
  const std::size_t chunk = (data[0] & 0x7Fu) + 1u;
  const std::uint8_t readPattern = data[1];
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);

  IoResult io;
  TextHandle handle(io);
  MemoryDevice device(text, chunk);
  attachDevice(handle, device, HandleState::reading);

  std::size_t at = 0;
  for (unsigned k = 0;; ++k) {
    const bool asInteger = ((readPattern >> (k % 8)) & 1u) != 0;
    const ScannedToken scanned = scanNumberToken(text, at, asInteger ? integerLimit : realLimit);
    if (asInteger) {
      const std::int32_t got = readInteger(handle);
      if (scanned.token.empty()) {
        FUZZ_CHECK(got == 0 && io.code == 0, "a read past the data: " + std::to_string(got));
      } else {
        checkIntegerRead(scanned.token, got, io.code);
      }
    } else {
      const Real got = readReal(handle);
      if (scanned.token.empty()) {
        FUZZ_CHECK(allZeroBytes(got) && io.code == 0, "a read past the data: " + describe("", got, io.code));
      } else {
        checkRealRead(scanned.token, got, io.code);
      }
    }
    io.code = 0;
    at = scanned.next;
    if (scanned.token.empty()) {
      break;
    }
  }
  const int expectedNext = at < text.size() ? static_cast<unsigned char>(text[at]) : endOfText;
  FUZZ_CHECK(peekChar(handle) == expectedNext, "the data do not end where the model ends them, at " +
                                                   std::to_string(at) + " of " + std::to_string(text.size()));
  return 0;
}
