// The Real value type: the program's one number, a six-byte binary
// floating-point value, and the kinds of results its arithmetic gives.
//
// Bytes in memory order: byte 0 the exponent E (biased by 129, 0 means zero),
// bytes 1..5 the 39-bit fraction from least to most significant bits, bit 7 of
// byte 5 the sign. The value is (-1)^sign * (1 + f/2^39) * 2^(E-129).
#pragma once

#include <array>
#include <cstdint>

// Held in a machine word: the six bytes and two spare ones that are always
// zero. The compiler then moves a Real in and out of a register whole, where
// a bare six-byte struct is copied through memory byte by byte at every call,
// and the arithmetic reads the word without masking stray padding.
struct alignas(8) Real {
  std::array<std::uint8_t, 6> bytes{};
  std::array<std::uint8_t, 2> spare{};

  friend bool operator==(const Real&, const Real&) = default;
};

enum class RealFault : std::uint8_t { none = 0, divisionByZero = 200, overflow = 205 };

struct RealOutcome {
  Real value;
  RealFault fault = RealFault::none;
};

enum class RealOrder : std::int8_t { less = -1, equal = 0, greater = 1 };

// The exponent byte E; 0 for zero.
constexpr std::uint8_t realExponent(Real x) { return x.bytes[0]; }
constexpr bool realIsZero(Real x) { return x.bytes[0] == 0; }
