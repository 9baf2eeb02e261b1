/*
 * Draws elliptic arcs and pie slices from one quarter of the outline, which is mirrored into the
 * other three and filtered by an angle range. A slice is filled row by row, using the outermost
 * outline pixel of each row as the half width. Rows are clipped before filling, while outline
 * pixels are clipped one at a time.
 */
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "screen/drawing_primitives.h"
#include "screen/ellipse_geometry.h"

namespace {

// The four mirror images of a quarter-outline pixel.
template <typename Visit>
void forEachMirror(Offset p, Visit visit) {
  // On an axis two images coincide, so a pixel can be visited twice; setting the same colour again
  // changes nothing.
  visit(Offset{p.right, p.up});
  visit(Offset{-p.right, p.up});
  visit(Offset{p.right, -p.up});
  visit(Offset{-p.right, -p.up});
}

void drawOutline(Canvas& canvas, Ellipse e, ArcAngles angles, std::uint8_t colour) {
  const ArcRange range(angles.start, angles.end);
  const auto plot = [&](Offset p) { plotPixel(canvas, e.x + p.right, e.y - p.up, colour); };
  for (const Offset quarterPoint : ellipseQuarter(e.xRadius, e.yRadius)) {
    forEachMirror(quarterPoint, [&](Offset p) {
      if (range.contains(p, e.xRadius, e.yRadius)) {
        plot(p);
      }
    });
  }
  // Rounding of the angle test never loses the two end points.
  plot(outlinePoint(angles.start, e.xRadius, e.yRadius));
  plot(outlinePoint(angles.end, e.xRadius, e.yRadius));
}

// How far the outline reaches to either side in each row, indexed by the
// row's distance from the centre.
std::vector<int> halfWidths(int xRadius, int yRadius) {
  std::vector<int> widths(static_cast<std::size_t>(std::abs(yRadius)) + 1, 0);
  for (const Offset p : ellipseQuarter(xRadius, yRadius)) {
    // A flat stretch puts several pixels in one row, and the outermost counts: radii 2 and 1 give
    // (0,1), (1,1), (2,0), hence widths 2 for row 0 and 1 for row 1.
    auto& width = widths[static_cast<std::size_t>(p.up)];
    width = std::max(width, p.right);
  }
  return widths;
}

void fillSector(Canvas& canvas, Ellipse e, ArcAngles angles, std::uint8_t colour) {
  const ArcRange range(angles.start, angles.end);
  const std::vector<int> widths = halfWidths(e.xRadius, e.yRadius);
  const int ry = std::abs(e.yRadius);
  for (int up = -ry; up <= ry; ++up) {
    const int width = widths[static_cast<std::size_t>(std::abs(up))];
    const int y = e.y - up;
    const auto span = clipArea(canvas, Rect{e.x - width, y, e.x + width, y});
    if (!span) {
      continue;
    }
    if (range.wholeEllipse()) {
      fillClipped(canvas, *span, colour);
      continue;
    }
    for (int x = span->left; x <= span->right; ++x) {
      // The angle is measured from the centre, so the clipped x is turned back into an offset.
      if (range.contains(Offset{x - e.x, up}, e.xRadius, e.yRadius)) {
        setInside(canvas, x, y, colour);
      }
    }
  }
}

}  // namespace

void drawEllipticArc(Canvas& canvas, Ellipse ellipse, ArcAngles angles, std::uint8_t colour) {
  drawOutline(canvas, ellipse, angles, colour);
}

void drawPieSlice(Canvas& canvas, Ellipse ellipse, ArcAngles angles, std::uint8_t fillColour,
                  std::uint8_t outlineColour) {
  // The fill goes first, because it also covers border pixels that the outline and radii must
  // overwrite.
  fillSector(canvas, ellipse, angles, fillColour);
  drawOutline(canvas, ellipse, angles, outlineColour);
  // Angles 0 and 360 give the same end point, so a whole ellipse still gets one radius, drawn
  // twice to its right end.
  for (const int angle : {angles.start, angles.end}) {
    const Offset end = outlinePoint(angle, ellipse.xRadius, ellipse.yRadius);
    drawLine(canvas, ellipse.x, ellipse.y, ellipse.x + end.right, ellipse.y - end.up, outlineColour);
  }
}
