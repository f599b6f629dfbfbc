// The three background pictures behind the skinned window, drawn pixel by
// pixel from gradients and noise: dawn over layered hills (1024 x 768), sea
// and sky at midday (1024 x 668), an aurora over dark hills (550 x 308).
#include <cmath>
#include <vector>

#include "data/generator/noise.h"
#include "data/generator/pictures.h"

namespace pictures {
namespace {

struct Stop {
  double at;
  Rgba colour;
};

Rgba Gradient(const std::vector<Stop>& stops, double v) {
  if (v <= stops.front().at) return stops.front().colour;
  for (size_t i = 1; i < stops.size(); ++i)
    if (v <= stops[i].at)
      return Mix(stops[i - 1].colour, stops[i].colour,
                 SmoothStep(0, 1, (v - stops[i - 1].at) / (stops[i].at - stops[i - 1].at)));
  return stops.back().colour;
}

Rgba Add(const Rgba& c, const Rgba& light, double amount) {
  return {c.r + light.r * amount, c.g + light.g * amount, c.b + light.b * amount, c.a};
}

// a bright centre and a wide soft glow, 0 far away; distance in picture heights
double Glow(double distance, double core, double wide) {
  double a = distance / core, b = distance / wide;
  return 0.6 / (1 + a * a) + 0.3 / (1 + b * b);
}

double Distance(double x0, double y0, double x1, double y1) {
  return std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
}

// stored with a little noise of under one step, against banding in the gradients
void Store(Canvas& canvas, int x, int y, Rgba c, uint32_t seed) {
  double d = (Hash(x, y, seed) + Hash(x, y, seed + 1) - 1) / 255.0;
  canvas.Set(x, y, {Clamp01(c.r + d), Clamp01(c.g + d), Clamp01(c.b + d), 1});
}

// a ridge line across the picture, in pixels from the top
double Ridge(double x, double base, double amplitude, double period, uint32_t seed) {
  return base - amplitude * (Fractal(x / period, 0.5, seed, 5) - 0.5) * 2;
}

}  // namespace

Canvas DawnHills() {
  const int W = 1024, H = 768;
  Canvas canvas(W, H);
  const std::vector<Stop> sky = {{0.0, Rgb(30, 42, 98)},
                                 {0.22, Rgb(78, 80, 148)},
                                 {0.40, Rgb(186, 118, 150)},
                                 {0.52, Rgb(244, 164, 136)},
                                 {0.62, Rgb(255, 214, 164)}};
  const double sunX = W * 0.66, sunY = H * 0.585;
  struct Layer {
    double base, amplitude, period;
    Rgba colour;
    double mist;
  };
  const Layer layers[] = {{H * 0.600, H * 0.050, 260, Rgb(196, 146, 168), 0.55},
                          {H * 0.665, H * 0.070, 210, Rgb(146, 106, 150), 0.45},
                          {H * 0.755, H * 0.080, 170, Rgb(94, 72, 122), 0.35},
                          {H * 0.865, H * 0.065, 150, Rgb(44, 36, 74), 0.18}};
  const Rgba mist = Rgb(246, 192, 178);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      double px = x + 0.5, py = y + 0.5, v = py / H;
      Rgba c = Gradient(sky, v);
      c = Add(c, Rgb(255, 236, 200), Glow(Distance(px, py, sunX, sunY) / H, 0.05, 0.22) * 0.9);
      double disc = 1 - SmoothStep(22, 25, Distance(px, py, sunX, sunY));
      c = Mix(c, Rgb(255, 250, 236), disc);
      // thin clouds, lit pink from below
      double streak = Fractal(px / 360, py / 34, 7, 5);
      double cloud =
          SmoothStep(0.5, 0.72, streak) * SmoothStep(0.06, 0.2, v) * (1 - SmoothStep(0.36, 0.5, v));
      c = Mix(c, Mix(Rgb(150, 112, 168), Rgb(255, 184, 168), v / 0.45), cloud * 0.6);
      // hills from far to near, each paler where mist gathers in its valleys
      for (int i = 0; i < 4; ++i) {
        const Layer& l = layers[i];
        double ridge = Ridge(px, l.base, l.amplitude, l.period, 31 + 7 * i);
        double cover = Clamp01(py - ridge + 0.5);
        if (cover <= 0) continue;
        double below = (py - ridge) / H;
        Rgba hill = Mix(l.colour, mist, l.mist * SmoothStep(0.0, 0.12, below));
        double texture = (Fractal(px / 40, py / 18, 91 + i, 4) - 0.5) * 0.06;
        hill = Add(hill, Rgb(255, 255, 255), texture);
        c = Mix(c, hill, cover);
      }
      Store(canvas, x, y, c, 1);
    }
  return canvas;
}

Canvas SeaAndSky() {
  const int W = 1024, H = 668;
  Canvas canvas(W, H);
  const double horizon = H * 0.56;
  const std::vector<Stop> sky = {
      {0.0, Rgb(34, 98, 176)}, {0.65, Rgb(116, 176, 228)}, {1.0, Rgb(208, 230, 246)}};
  const double sunX = W * 0.30, sunY = H * 0.20;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      double px = x + 0.5, py = y + 0.5;
      Rgba c;
      if (py < horizon + 1) {
        double v = py / horizon;
        c = Gradient(sky, v);
        c = Add(c, Rgb(255, 248, 230), Glow(Distance(px, py, sunX, sunY) / H, 0.04, 0.25) * 0.75);
        // soft heaps of cloud, shaded where more cloud lies above
        double n = Fractal(px / 250, py / 110, 21, 6), above = Fractal(px / 250, (py - 16) / 110, 21, 6);
        double weight = SmoothStep(0.1, 0.5, v) * (1 - SmoothStep(0.86, 1.0, v));
        double cloud = SmoothStep(0.52, 0.74, n) * weight;
        Rgba cloudColour = Mix(Rgb(255, 255, 255), Rgb(168, 186, 210), Clamp01((above - n) * 6 + 0.35));
        c = Mix(c, cloudColour, cloud * 0.9);
      }
      if (py > horizon) {
        double s = (py - horizon) / (H - horizon);  // 0 at the horizon, 1 at the bottom
        Rgba sea = Mix(Rgb(120, 170, 206), Rgb(14, 64, 116), std::sqrt(s));
        // waves on the water plane: small and dense far away, larger near by,
        // much wider than deep
        double depth = 1 / (s + 0.02);
        double across = (px - W / 2.0) / W * depth * 24;
        double wave = Fractal(across, depth * 7, 57, 4);
        double calm = SmoothStep(0, 0.35, s);
        sea = Add(sea, Rgb(255, 255, 255), (wave - 0.5) * (0.06 + 0.22 * calm));
        // the sun's glitter path: fine sparkles on the wave crests
        double spread = W * (0.025 + 0.08 * s);
        double path = 1 - SmoothStep(0, 1, std::fabs(px - sunX) / spread);
        double sparkle = Fractal(across * 3, depth * 18, 61, 2);
        double glitter = path * SmoothStep(0.55, 0.8, sparkle * 0.6 + wave * 0.4) * (1 - 0.5 * s);
        sea = Add(sea, Rgb(255, 246, 222), glitter * 0.8 + path * 0.10 * (1 - s));
        // haze on the far water
        sea = Mix(sea, Rgb(196, 220, 238), (1 - SmoothStep(0, 0.08, s)) * 0.6);
        c = py < horizon + 1 ? Mix(c, sea, py - horizon) : sea;
      }
      Store(canvas, x, y, c, 2);
    }
  return canvas;
}

Canvas AuroraNight() {
  const int W = 550, H = 308;
  Canvas canvas(W, H);
  const std::vector<Stop> sky = {{0.0, Rgb(6, 9, 28)}, {0.7, Rgb(14, 30, 60)}, {1.0, Rgb(26, 54, 82)}};
  const std::vector<Stop> curtain = {{0.0, Rgb(80, 255, 170)},
                                     {0.35, Rgb(40, 210, 190)},
                                     {0.7, Rgb(120, 110, 235)},
                                     {1.0, Rgb(190, 80, 220)}};
  const double kStarCell = 6;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      double px = x + 0.5, py = y + 0.5;
      Rgba c = Gradient(sky, py / H);
      // stars: at most one per small cell, at a random spot
      int cx = int(px / kStarCell), cy = int(py / kStarCell);
      double sx = (cx + 0.15 + 0.7 * Hash(cx, cy, 3)) * kStarCell,
             sy = (cy + 0.15 + 0.7 * Hash(cx, cy, 4)) * kStarCell;
      double brightness = Hash(cx, cy, 6) < 0.4 ? Hash(cx, cy, 5) : 0;
      brightness = brightness * brightness * brightness * brightness;
      double d2 = (px - sx) * (px - sx) + (py - sy) * (py - sy);
      c = Add(c, Rgb(230, 238, 255), brightness * 1.3 / (1 + d2 * 2.5) * (1 - SmoothStep(0.55, 0.8, py / H)));
      // two curtains of light: a bright lower hem, rays fading upwards
      for (int k = 0; k < 2; ++k) {
        double hem = H * (0.44 + 0.12 * k) + H * 0.12 * (Fractal(px / 170, k * 7.0, 11 + k, 3) - 0.5) * 2 +
                     H * 0.07 * Sine(px / 70 + 2.0 * k);
        double height = H * (0.26 + 0.22 * Fractal(px / 110, k * 3.0 + 1, 13 + k, 3));
        double up = (hem - py) / height;
        if (up < -0.2 || up > 1) continue;
        double profile = up < 0 ? SmoothStep(-0.12, 0, up) : (1 - SmoothStep(0, 1, up)) * (1 - 0.4 * up);
        double rays = 0.45 + 0.55 * Fractal(px / 7 + k * 40, py / 300, 17 + k, 3);
        double strength = 0.25 + 0.9 * SmoothStep(0.3, 0.7, Fractal(px / 240, k * 5.0, 19 + k, 3));
        c = Add(c, Gradient(curtain, up < 0 ? 0 : up), profile * rays * strength * (k ? 0.55 : 0.8));
      }
      // dark hills with a faint green rim of reflected light
      double ridge = Ridge(px, H * 0.84, H * 0.06, 90, 23);
      double cover = Clamp01(py - ridge + 0.5);
      Rgba hill = Mix(Rgb(30, 70, 66), Rgb(5, 9, 18), SmoothStep(0, 3, py - ridge));
      c = Mix(c, hill, cover);
      Store(canvas, x, y, c, 3);
    }
  return canvas;
}

}  // namespace pictures
