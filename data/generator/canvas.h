// A small floating-point RGBA canvas with anti-aliased shape filling, the
// drawing surface of every built-in picture. Only exact arithmetic and sqrt
// are used, so the pictures come out the same on every machine.
#pragma once

#include <functional>
#include <vector>

namespace pictures {

// straight (not premultiplied) colour, every channel 0..1
struct Rgba {
  double r = 0, g = 0, b = 0, a = 0;
};

// a colour from 0..255 channels
Rgba Rgb(int r, int g, int b, int a = 255);
Rgba Mix(const Rgba& from, const Rgba& to, double t);  // t 0..1, clamped
Rgba WithAlpha(Rgba c, double alpha);
double Clamp01(double v);
double SmoothStep(double edge0, double edge1, double v);
unsigned char ToByte(double v);  // 0..1 to 0..255, rounded

// signed distance in pixels: negative inside a shape, positive outside
using Sdf = std::function<double(double x, double y)>;
// colour at a point (pixel centres are at x + 0.5, y + 0.5)
using Paint = std::function<Rgba(double x, double y)>;

class Canvas {
 public:
  Canvas(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  const Rgba& At(int x, int y) const { return pixels_[y * width_ + x]; }
  void Set(int x, int y, const Rgba& c) { pixels_[y * width_ + x] = c; }
  // source-over of c, its alpha scaled by coverage
  void Blend(int x, int y, const Rgba& c, double coverage = 1.0);
  // fills the shape inside the clip rectangle, edges anti-aliased
  void Fill(const Sdf& shape, const Paint& paint, int x0, int y0, int x1, int y1);
  void Fill(const Sdf& shape, const Rgba& colour, int x0, int y0, int x1, int y1);
  // a soft halo: full strength within `grow` pixels of the shape, fading over `soft`
  void Halo(const Sdf& shape, const Rgba& colour, double grow, double soft, int x0, int y0, int x1, int y1);
  // copies another canvas in with source-over at (dx, dy)
  void Draw(const Canvas& other, int dx, int dy);

 private:
  int width_, height_;
  std::vector<Rgba> pixels_;
};

// 8-bit RGBA rows, top row first
std::vector<unsigned char> ToRgba8(const Canvas& canvas);

}  // namespace pictures
