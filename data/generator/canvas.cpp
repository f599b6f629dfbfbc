/*
 * Pixels are kept as straight-alpha doubles and turned into bytes only at the end, by ToRgba8.
 * Fill, Halo and Draw all work out a strength or colour per pixel and pass it to Blend, the one
 * place that composites and checks bounds. Later calls therefore paint over earlier ones, and clip
 * rectangles may reach past the canvas.
 */
#include "data/generator/canvas.h"

#include <cmath>

namespace pictures {

Rgba Rgb(int r, int g, int b, int a) { return {r / 255.0, g / 255.0, b / 255.0, a / 255.0}; }

double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

Rgba Mix(const Rgba& from, const Rgba& to, double t) {
  t = Clamp01(t);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Rgba WithAlpha(Rgba c, double alpha) {
  c.a = alpha;
  return c;
}

double SmoothStep(double edge0, double edge1, double v) {
  double t = Clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

unsigned char ToByte(double v) { return static_cast<unsigned char>(std::floor(Clamp01(v) * 255.0 + 0.5)); }

Canvas::Canvas(int width, int height) : width_(width), height_(height), pixels_(width * height) {}

void Canvas::Blend(int x, int y, const Rgba& c, double coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  double sa = Clamp01(c.a * coverage);
  if (sa <= 0) return;
  Rgba& d = pixels_[y * width_ + x];
  // What still shows of the old pixel: alpha 0.5 over alpha 0.5 keeps 0.25, total 0.75. Dividing
  // by that total makes the colour straight again; it cannot be zero, as sa is above 0 here.
  double keep = d.a * (1 - sa);
  double oa = sa + keep;
  d.r = (c.r * sa + d.r * keep) / oa;
  d.g = (c.g * sa + d.g * keep) / oa;
  d.b = (c.b * sa + d.b * keep) / oa;
  d.a = oa;
}

void Canvas::Fill(const Sdf& shape, const Paint& paint, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      double px = x + 0.5, py = y + 0.5;
      // The edge is a ramp one pixel wide: distance -0.5 gives full coverage, 0 gives half, 0.5
      // gives none.
      double coverage = Clamp01(0.5 - shape(px, py));
      if (coverage > 0) Blend(x, y, paint(px, py), coverage);
    }
}

void Canvas::Fill(const Sdf& shape, const Rgba& colour, int x0, int y0, int x1, int y1) {
  Fill(
      shape, [&](double, double) { return colour; }, x0, y0, x1, y1);
}

// The inside of the shape is coloured too, so a halo goes on before the shape itself. With grow
// 0.3 and soft 1.0, a point 0.8 outside has d = 0.5 and half strength.
void Canvas::Halo(const Sdf& shape, const Rgba& colour, double grow, double soft, int x0, int y0, int x1,
                  int y1) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      double d = shape(x + 0.5, y + 0.5) - grow;
      double strength = d <= 0 ? 1 : 1 - SmoothStep(0, soft, d);
      if (strength > 0) Blend(x, y, colour, strength);
    }
}

void Canvas::Draw(const Canvas& other, int dx, int dy) {
  for (int y = 0; y < other.Height(); ++y)
    for (int x = 0; x < other.Width(); ++x) Blend(x + dx, y + dy, other.At(x, y));
}

std::vector<unsigned char> ToRgba8(const Canvas& canvas) {
  std::vector<unsigned char> out;
  out.reserve(canvas.Width() * canvas.Height() * 4);
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) {
      const Rgba& c = canvas.At(x, y);
      // The rounded byte decides, so an alpha below 0.5 / 255 also loses its colour.
      unsigned char a = ToByte(c.a);
      // fully transparent pixels carry no colour, which keeps the files small
      out.push_back(a ? ToByte(c.r) : 0);
      out.push_back(a ? ToByte(c.g) : 0);
      out.push_back(a ? ToByte(c.b) : 0);
      out.push_back(a);
    }
  return out;
}

}  // namespace pictures
