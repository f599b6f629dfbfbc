/*
 * Builds shapes as closures that map a point to its signed distance from an edge, negative inside.
 * The closures capture their inputs by value, so a shape does not depend on the arguments it was
 * made from staying alive. Joining functions wrap other shapes and evaluate them anew for each
 * point.
 */
#include "data/generator/shapes.h"

#include <algorithm>
#include <cmath>

namespace pictures {
namespace {

double Length(double x, double y) { return std::sqrt(x * x + y * y); }

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  double dx = bx - ax, dy = by - ay;
  double len2 = dx * dx + dy * dy;
  // Clamping t picks the nearest end for points beyond the segment, which gives strokes their
  // round ends; a zero-length segment acts as a single point.
  double t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0) : 0.0;
  return Length(px - ax - dx * t, py - ay - dy * t);
}

}  // namespace

Sdf Box(double x0, double y0, double x1, double y1) { return RoundBox(x0, y0, x1, y1, 0); }

Sdf RoundBox(double x0, double y0, double x1, double y1, double r) {
  return RoundBox(x0, y0, x1, y1, r, r, r, r);
}

Sdf RoundBox(double x0, double y0, double x1, double y1, double tl, double tr, double br, double bl) {
  double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
  return [=](double x, double y) {
    double px = x - cx, py = y - cy;
    double r = px < 0 ? (py < 0 ? tl : bl) : (py < 0 ? tr : br);
    // With half-width 5 and radius 2, the square's corner (5, 5) from the centre gives q = (2, 2)
    // and distance 2.83 - 2 = 0.83, so it is cut off.
    double qx = std::fabs(px) - hx + r, qy = std::fabs(py) - hy + r;
    return std::min(std::max(qx, qy), 0.0) + Length(std::max(qx, 0.0), std::max(qy, 0.0)) - r;
  };
}

Sdf Circle(double cx, double cy, double r) {
  return [=](double x, double y) { return Length(x - cx, y - cy) - r; };
}

Sdf Ellipse(double cx, double cy, double rx, double ry) {
  // the distance scaled by the smaller radius: close enough for soft edges
  return [=](double x, double y) { return (Length((x - cx) / rx, (y - cy) / ry) - 1) * std::min(rx, ry); };
}

Sdf Stroke(double ax, double ay, double bx, double by, double width) {
  return [=](double x, double y) { return SegmentDistance(x, y, ax, ay, bx, by) - width / 2; };
}

Sdf Strokes(const std::vector<std::pair<double, double>>& points, double width) {
  return [=](double x, double y) {
    // Fewer than two points leave this far distance, so nothing is drawn.
    double d = 1e9;
    for (size_t i = 1; i < points.size(); ++i)
      d = std::min(d, SegmentDistance(x, y, points[i - 1].first, points[i - 1].second, points[i].first,
                                      points[i].second));
    return d - width / 2;
  };
}

Sdf Polygon(const std::vector<std::pair<double, double>>& points) {
  return [=](double x, double y) {
    double d = 1e9;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      auto [ax, ay] = points[j];
      auto [bx, by] = points[i];
      d = std::min(d, SegmentDistance(x, y, ax, ay, bx, by));
      // Each edge crossed to the right of the point flips `inside`. The paired > tests count a
      // shared corner once and skip level edges, so by - ay is not zero here.
      if ((by > y) != (ay > y) && x < ax + (bx - ax) * (y - ay) / (by - ay)) inside = !inside;
    }
    return inside ? -d : d;
  };
}

Sdf Union(Sdf a, Sdf b) {
  return [=](double x, double y) { return std::min(a(x, y), b(x, y)); };
}

Sdf Intersect(Sdf a, Sdf b) {
  return [=](double x, double y) { return std::max(a(x, y), b(x, y)); };
}

Sdf Subtract(Sdf a, Sdf b) {
  return [=](double x, double y) { return std::max(a(x, y), -b(x, y)); };
}

Sdf Grow(Sdf a, double by) {
  return [=](double x, double y) { return a(x, y) - by; };
}

// For inset 1, a point 0.5 inside yields max(-0.5, -0.5), within the band, while one 3 inside
// yields max(-3, 2), outside it.
Sdf Rim(Sdf a, double inset) { return Subtract(a, Grow(a, -inset)); }

Sdf Move(Sdf a, double dx, double dy) {
  return [=](double x, double y) { return a(x - dx, y - dy); };
}

}  // namespace pictures
