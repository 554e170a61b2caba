#pragma once
#include <algorithm>
#include <cmath>
#include <numbers>

namespace hostapp {

// Page coordinates are points (1/72 inch) from the page's bottom-left corner; y grows upward.
struct Point {
  double x = 0;
  double y = 0;
};

// An axis-aligned box; an empty box includes nothing yet.
struct Box {
  double left = 0, bottom = 0, right = 0, top = 0;
  bool empty = true;

  double Width() const { return empty ? 0 : right - left; }
  double Height() const { return empty ? 0 : top - bottom; }
  double CenterX() const { return (left + right) / 2; }
  double CenterY() const { return (bottom + top) / 2; }
  void Include(Point p) {
    if (empty) {
      left = right = p.x;
      bottom = top = p.y;
      empty = false;
      return;
    }
    left = std::min(left, p.x), right = std::max(right, p.x);
    bottom = std::min(bottom, p.y), top = std::max(top, p.y);
  }
  void Include(const Box& b) {
    if (b.empty) return;
    Include(Point{b.left, b.bottom});
    Include(Point{b.right, b.top});
  }
};

// x' = xx*x + xy*y + x0, y' = yx*x + yy*y + y0 (the layout of a cairo matrix).
struct Affine {
  double xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;

  Point Apply(Point p) const { return {xx * p.x + xy * p.y + x0, yx * p.x + yy * p.y + y0}; }

  // a * b applies b first, then a.
  friend Affine operator*(const Affine& a, const Affine& b) {
    return {a.xx * b.xx + a.xy * b.yx, a.yx * b.xx + a.yy * b.yx,
            a.xx * b.xy + a.xy * b.yy, a.yx * b.xy + a.yy * b.yy,
            a.xx * b.x0 + a.xy * b.y0 + a.x0, a.yx * b.x0 + a.yy * b.y0 + a.y0};
  }
  static Affine Translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
  static Affine Scaling(double sx, double sy, Point about) {
    return {sx, 0, 0, sy, about.x - sx * about.x, about.y - sy * about.y};
  }
  // Counter-clockwise by degrees about a point.
  static Affine Rotation(double degrees, Point about) {
    double r = degrees * std::numbers::pi / 180.0;
    double c = std::cos(r), s = std::sin(r);
    return Translation(about.x, about.y) * Affine{c, s, -s, c, 0, 0} *
           Translation(-about.x, -about.y);
  }
};

}  // namespace hostapp
