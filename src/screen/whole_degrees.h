// The cosine and sine of every whole degree, worked out at compile time, so
// that the drawing needs no mathematics library at run time: the cosine of
// d is that of the double nearest d * pi / 180, rounded to the nearest
// double. The angle is brought within 45 degrees of an axis by subtracting
// quarter turns in two parts (the double nearest pi/2, which subtracts
// exactly, and the rest), and the two series are summed in long double,
// exact there to well past a double's precision.
#pragma once

#include <array>
#include <numbers>

struct CosineAndSine {
  double cosine = 1;
  double sine = 0;
};

namespace whole_degrees_detail {

// pi/2 as the double nearest it and what that lacks.
constexpr double halfPiHigh = 1.5707963267948966;
constexpr long double halfPiLow = 6.123233995736765886130329661375005291e-17L;

// x within pi/4 of 0: the two series, to the term that no longer counts.
constexpr CosineAndSine nearZero(long double x) {
  long double cosine = 0;
  long double sine = 0;
  long double term = 1;  // x^n / n!
  for (int n = 0; n < 30; ++n) {
    switch (n % 4) {
      case 0: cosine += term; break;
      case 1: sine += term; break;
      case 2: cosine -= term; break;
      default: sine -= term; break;
    }
    term = term * x / (n + 1);
  }
  return {static_cast<double>(cosine), static_cast<double>(sine)};
}

constexpr CosineAndSine ofRadians(double radians) {
  const auto quarter = static_cast<int>(radians / halfPiHigh + 0.5);
  const long double reduced = (static_cast<long double>(radians) - quarter * static_cast<long double>(halfPiHigh)) -
                              quarter * halfPiLow;
  const CosineAndSine near = nearZero(reduced);
  switch (quarter % 4) {
    case 0: return near;
    case 1: return {-near.sine, near.cosine};
    case 2: return {-near.cosine, -near.sine};
    default: return {near.sine, -near.cosine};
  }
}

}  // namespace whole_degrees_detail

// Indexed by the angle in degrees, 0 to 359.
inline constexpr std::array<CosineAndSine, 360> wholeDegrees = [] {
  std::array<CosineAndSine, 360> table{};
  for (int degrees = 0; degrees < 360; ++degrees) {
    table[static_cast<std::size_t>(degrees)] =
        whole_degrees_detail::ofRadians(degrees * std::numbers::pi / 180.0);
  }
  return table;
}();
