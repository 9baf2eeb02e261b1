#include "screen/ellipse_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

namespace {

constexpr int fullTurn = 360;

int normalizedDegrees(int angle) {
  const int a = angle % fullTurn;
  return a < 0 ? a + fullTurn : a;
}

double toRadians(int degrees) { return degrees * std::numbers::pi / 180.0; }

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

double outlineAngle(Offset offset, int xRadius, int yRadius) {
  if (offset.up == 0) {
    return offset.right >= 0 ? 0.0 : 180.0;
  }
  if (offset.right == 0) {
    return offset.up > 0 ? 90.0 : 270.0;
  }
  // Scaling each axis by the other radius turns the ellipse into a circle.
  const double rx = std::max(std::abs(xRadius), 1);
  const double ry = std::max(std::abs(yRadius), 1);
  const double degrees = std::atan2(offset.up * rx, offset.right * ry) * 180.0 / std::numbers::pi;
  return degrees < 0 ? degrees + fullTurn : degrees;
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
      const double t = toRadians(normalizedDegrees(angle));
      return {static_cast<int>(std::lround(rx * std::cos(t))), static_cast<int>(std::lround(ry * std::sin(t)))};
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

bool ArcRange::contains(double angle) const {
  double fromStart = angle - start_;
  if (fromStart < 0) {
    fromStart += fullTurn;
  }
  return fromStart <= sweep_;
}
