#include "runtime/real_scaling.h"

#include <stdexcept>

namespace {

constexpr Real ten{{0x84, 0x00, 0x00, 0x00, 0x00, 0x20}};

std::optional<Real> faultFree(RealOutcome outcome) {
  if (outcome.fault != RealFault::none) {
    return std::nullopt;
  }
  return outcome.value;
}

// Every power up to 10^38 once, since each conversion needs one and the
// build of the larger ones takes up to three multiplications.
std::array<Real, largestPowerOfTen + 1> buildPowersOfTen() {
  std::array<Real, largestPowerOfTen + 1> powers{};
  for (int n = 0; n <= largestPowerOfTen; ++n) {
    Real power = tenToTheFourths[static_cast<std::size_t>(n / 4)];
    for (int i = 0; i < n % 4; ++i) {
      // 10^38 is below the largest Real, so no step can overflow.
      power = timesTen(power).value();
    }
    powers[static_cast<std::size_t>(n)] = power;
  }
  return powers;
}

}  // namespace

// The bytes of the nearest Reals; tests check each against the exact power.
const std::array<Real, 10> tenToTheFourths{{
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

std::optional<Real> timesTen(Real x) {
  if (realIsZero(x)) {
    return Real{};
  }
  return faultFree(tryRealMultiply(realAbs(x), ten));
}

Real powerOfTen(int n) {
  static const auto powers = buildPowersOfTen();
  if (n < 0 || n > largestPowerOfTen) {
    throw std::out_of_range("powerOfTen: exponent outside 0..38");
  }
  return powers[static_cast<std::size_t>(n)];
}

std::optional<Real> scaleByPowerOfTen(Real x, int n) {
  if (n < -largestPowerOfTen || n > largestPowerOfTen) {
    return std::nullopt;
  }
  if (n == 0) {
    return x;  // times 1, which is exact
  }
  return faultFree(n >= 0 ? tryRealMultiply(x, powerOfTen(n)) : tryRealDivide(x, powerOfTen(-n)));
}
