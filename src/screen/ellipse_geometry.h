// The geometry shared by arcs and pie slices: the midpoint rasterization of an
// ellipse's outline, the outline point at an angle, and the range of angles an
// arc covers.
#pragma once

#include <vector>

// A pixel relative to the ellipse's centre, with `up` growing upward (the
// screen's y runs the other way).
struct Offset {
  int right = 0;
  int up = 0;

  friend bool operator==(const Offset&, const Offset&) = default;
};

// The outline pixels of one quarter, from the top (0, yRadius) to the right
// end (xRadius, 0), by the midpoint method; the other quarters are its mirror
// images. Every row from yRadius down to 0 has at least one pixel. Radii are
// taken as their absolute values.
std::vector<Offset> ellipseQuarter(int xRadius, int yRadius);

// The outline point at a whole-degree angle; the four extreme points exactly.
Offset outlinePoint(int angle, int xRadius, int yRadius);

// The angles from `start` counter-clockwise to `end`.
class ArcRange {
 public:
  ArcRange(int start, int end);
  // Whether the angle of the point at `offset` (the t with offset =
  // (X cos t, Y sin t) up to rounding) lies in the range, both ends
  // included. Points on the axes and the diagonals have their angles 0, 45,
  // 90... exactly.
  bool contains(Offset offset, int xRadius, int yRadius) const;
  bool wholeEllipse() const { return sweep_ >= 360; }

 private:
  int start_;  // in [0, 360)
  int sweep_;  // in [0, 360]
};
