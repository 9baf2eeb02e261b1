#include "screen/ellipse_geometry.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "screen/whole_degrees.h"

namespace {

constexpr int fullTurn = 360;

int normalizedDegrees(int angle) {
  const int a = angle % fullTurn;
  return a < 0 ? a + fullTurn : a;
}

// To the nearest whole number, a half away from zero. The part after the
// point is taken exactly, so no sum can round a value just below a half up.
int roundedHalfAway(double value) {
  const auto whole = static_cast<int>(value);
  const double rest = value - whole;
  return rest >= 0.5 ? whole + 1 : rest <= -0.5 ? whole - 1 : whole;
}

// A direction as two components, not of length 1 where it need not be:
// exactly along the axes and the diagonals, so that the outline points there
// (whose angles are exactly 0, 45, 90... degrees) lie exactly on it.
struct Direction {
  double right;
  double up;
};

Direction directionAt(int degrees) {
  if (degrees % 45 == 0) {
    constexpr Direction eighths[] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    return eighths[degrees / 45];
  }
  const CosineAndSine& unit = wholeDegrees[static_cast<std::size_t>(degrees)];
  return {unit.cosine, unit.sine};
}

// Positive when b lies counter-clockwise of a (less than half a turn on).
double turnFrom(Direction a, Direction b) { return a.right * b.up - a.up * b.right; }

}  // namespace

std::vector<Offset> ellipseQuarter(int xRadius, int yRadius) {
  // Decision terms are kept four times their textbook value so that the
  // half-pixel midpoints stay whole numbers; 64 bits hold them for any
  // 16-bit radius.
  const std::int64_t rx = std::abs(xRadius);
  const std::int64_t ry = std::abs(yRadius);
  const std::int64_t rx2 = rx * rx;
  const std::int64_t ry2 = ry * ry;
  std::vector<Offset> points;
  std::int64_t x = 0;
  std::int64_t y = ry;
  std::int64_t stepX = 0;             // 2 ry^2 x
  std::int64_t stepY = 2 * rx2 * y;   // 2 rx^2 y
  // Where the slope is above -1, step along x.
  std::int64_t decision = 4 * ry2 - 4 * rx2 * ry + rx2;
  while (stepX < stepY) {
    points.push_back({static_cast<int>(x), static_cast<int>(y)});
    ++x;
    stepX += 2 * ry2;
    if (decision < 0) {
      decision += 4 * (ry2 + stepX);
    } else {
      --y;
      stepY -= 2 * rx2;
      decision += 4 * (ry2 + stepX - stepY);
    }
  }
  // Below it, step along y.
  decision = ry2 * (2 * x + 1) * (2 * x + 1) + 4 * rx2 * (y - 1) * (y - 1) - 4 * rx2 * ry2;
  while (y >= 0) {
    points.push_back({static_cast<int>(x), static_cast<int>(y)});
    --y;
    stepY -= 2 * rx2;
    if (decision > 0) {
      decision += 4 * (rx2 - stepY);
    } else {
      ++x;
      stepX += 2 * ry2;
      decision += 4 * (rx2 - stepY + stepX);
    }
  }
  // A flat ellipse can leave the last row short of the right end.
  for (std::int64_t last = points.back().right + 1; last <= rx; ++last) {
    points.push_back({static_cast<int>(last), 0});
  }
  return points;
}

Offset outlinePoint(int angle, int xRadius, int yRadius) {
  const int rx = std::abs(xRadius);
  const int ry = std::abs(yRadius);
  switch (normalizedDegrees(angle)) {
    case 0:
      return {rx, 0};
    case 90:
      return {0, ry};
    case 180:
      return {-rx, 0};
    case 270:
      return {0, -ry};
    default: {
      const CosineAndSine& unit = wholeDegrees[static_cast<std::size_t>(normalizedDegrees(angle))];
      return {roundedHalfAway(rx * unit.cosine), roundedHalfAway(ry * unit.sine)};
    }
  }
}

ArcRange::ArcRange(int start, int end) : start_(normalizedDegrees(start)) {
  sweep_ = normalizedDegrees(end) - start_;
  if (sweep_ < 0) {
    sweep_ += fullTurn;
  }
  if (sweep_ == 0 && end != start) {
    sweep_ = fullTurn;
  }
}

// Scaling each axis by the other radius turns the ellipse into a circle, on
// which the point's direction is its angle. The centre counts as angle 0.
bool ArcRange::contains(Offset offset, int xRadius, int yRadius) const {
  if (wholeEllipse()) {
    return true;
  }
  const auto rx = static_cast<std::int64_t>(std::max(std::abs(xRadius), 1));
  const auto ry = static_cast<std::int64_t>(std::max(std::abs(yRadius), 1));
  const bool centre = offset.right == 0 && offset.up == 0;
  const Direction point{centre ? 1.0 : static_cast<double>(offset.right * ry),
                        static_cast<double>(offset.up * rx)};
  const Direction first = directionAt(start_);
  const Direction last = directionAt((start_ + sweep_) % fullTurn);
  if (sweep_ == 0) {
    return turnFrom(first, point) == 0 && first.right * point.right + first.up * point.up > 0;
  }
  if (sweep_ < fullTurn / 2) {
    return turnFrom(first, point) >= 0 && turnFrom(point, last) >= 0;
  }
  if (sweep_ == fullTurn / 2) {
    return turnFrom(first, point) >= 0;
  }
  // More than half a turn: all but the open range from the end back to the start.
  return !(turnFrom(last, point) > 0 && turnFrom(point, first) > 0);
}
