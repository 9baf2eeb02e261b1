#include "runtime/real_scaling.h"

#include "runtime/real_parts.h"
#include "runtime/reciprocal_division.h"

namespace {

using namespace real_parts;

constexpr Real ten{{0x84, 0x00, 0x00, 0x00, 0x00, 0x20}};

constexpr OutcomeWord tenfold(Real x) {
  return realIsZero(x) ? zeroWord : multiply(realWord(realAbs(x)), realWord(ten));
}

std::optional<Real> faultFree(OutcomeWord outcome) {
  if (faultOf(outcome) != RealFault::none) {
    return std::nullopt;
  }
  return realFromWord(outcome);
}

}  // namespace

// The bytes of the nearest Reals; tests check each against the exact power.
constexpr std::array<Real, 10> tenToTheFourths{{
    {{0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},  // 1
    {{0x8E, 0x00, 0x00, 0x00, 0x40, 0x1C}},  // 10^4
    {{0x9B, 0x00, 0x00, 0x20, 0xBC, 0x3E}},  // 10^8
    {{0xA8, 0x00, 0x10, 0xA5, 0xD4, 0x68}},  // 10^12
    {{0xB6, 0x04, 0xBF, 0xC9, 0x1B, 0x0E}},  // 10^16
    {{0xC3, 0xAC, 0xC5, 0xEB, 0x78, 0x2D}},  // 10^20
    {{0xD0, 0xCD, 0xCE, 0x1B, 0xC2, 0x53}},  // 10^24
    {{0xDE, 0xF9, 0x78, 0x39, 0x3F, 0x01}},  // 10^28
    {{0xEB, 0x2B, 0xA8, 0xAD, 0xC5, 0x1D}},  // 10^32
    {{0xF8, 0xC9, 0x7B, 0xCE, 0x97, 0x40}},  // 10^36
}};

namespace {

// Every power up to 10^38, built once by the compiler with the very
// multiplication the run uses, so the conversions only look them up.
constexpr std::array<Real, largestPowerOfTen + 1> powersOfTen = [] {
  std::array<Real, largestPowerOfTen + 1> powers{};
  for (int n = 0; n <= largestPowerOfTen; ++n) {
    Real power = tenToTheFourths[static_cast<std::size_t>(n / 4)];
    for (int i = 0; i < n % 4; ++i) {
      // 10^38 is below the largest Real, so no step can overflow.
      power = realFromWord(tenfold(power));
    }
    powers[static_cast<std::size_t>(n)] = power;
  }
  return powers;
}();

// The reciprocals of the powers' significands, for the divisions by them.
constexpr std::array<Reciprocal, largestPowerOfTen + 1> reciprocalsOfPowers = [] {
  std::array<Reciprocal, largestPowerOfTen + 1> reciprocals{};
  for (std::size_t n = 0; n < reciprocals.size(); ++n) {
    reciprocals[n] = reciprocalOf(workingSignificandOf(realWord(powersOfTen[n])));
  }
  return reciprocals;
}();

OutcomeWord divideByPowerOfTen(Real x, int n) {
  const Reciprocal& reciprocal = reciprocalsOfPowers[static_cast<std::size_t>(n)];
  return divideWith(realWord(x), realWord(powersOfTen[static_cast<std::size_t>(n)]),
                    [&](std::uint64_t high, std::uint64_t) { return quotientOf(high, reciprocal); });
}

}  // namespace

std::optional<Real> timesTen(Real x) { return faultFree(tenfold(x)); }

std::optional<Real> scaleByPowerOfTen(Real x, int n) {
  if (n < -largestPowerOfTen || n > largestPowerOfTen) {
    return std::nullopt;
  }
  if (n == 0) {
    return x;  // times 1, which is exact
  }
  return faultFree(n > 0 ? multiply(realWord(x), realWord(powersOfTen[static_cast<std::size_t>(n)]))
                         : divideByPowerOfTen(x, -n));
}
