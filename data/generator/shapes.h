// Signed distance shapes (negative inside) for Canvas::Fill, and ways to join them.
#pragma once

#include <utility>
#include <vector>

#include "data/generator/canvas.h"

namespace pictures {

Sdf Box(double x0, double y0, double x1, double y1);
// a box whose corners are rounded with radius r
Sdf RoundBox(double x0, double y0, double x1, double y1, double r);
// the same with a radius per corner: top-left, top-right, bottom-right, bottom-left
Sdf RoundBox(double x0, double y0, double x1, double y1, double tl, double tr, double br, double bl);
Sdf Circle(double cx, double cy, double r);
Sdf Ellipse(double cx, double cy, double rx, double ry);
// a line from a to b with round ends, `width` thick
Sdf Stroke(double ax, double ay, double bx, double by, double width);
// a polyline with round joins
Sdf Strokes(const std::vector<std::pair<double, double>>& points, double width);
Sdf Polygon(const std::vector<std::pair<double, double>>& points);

Sdf Union(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);  // a without b
Sdf Grow(Sdf a, double by);  // negative shrinks
// the band between a shape's edge and `inset` pixels inside it
Sdf Rim(Sdf a, double inset);
Sdf Move(Sdf a, double dx, double dy);

}  // namespace pictures
