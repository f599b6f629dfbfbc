/*
 * Hashes grid points into repeatable pseudo-random values, blends the four around a point into
 * smooth noise, and sums that over several scales. No state is kept between calls.
 */
#include "data/generator/noise.h"

#include <cmath>

namespace pictures {

double Hash(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h =
      seed * 0x9E3779B9u ^ static_cast<uint32_t>(x) * 0x85EBCA6Bu ^ static_cast<uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / double(0xFFFFFF);
}

double ValueNoise(double x, double y, uint32_t seed) {
  // Floor, unlike a plain cast, keeps the fractions in 0..1 below zero: x = -0.25 lies in cell -1
  // at 0.75.
  double fx = std::floor(x), fy = std::floor(y);
  int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
  double tx = x - fx, ty = y - fy;
  // quintic fade: continuous slope across cells
  tx = tx * tx * tx * (tx * (tx * 6 - 15) + 10);
  ty = ty * ty * ty * (ty * (ty * 6 - 15) + 10);
  double a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
  double c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
  double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

double Fractal(double x, double y, uint32_t seed, int octaves) {
  double sum = 0, weight = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += ValueNoise(x, y, seed + i * 101) * weight;
    total += weight;
    // a slight turn between octaves hides the grid
    double nx = x * 1.6 + y * 1.2, ny = y * 1.6 - x * 1.2;
    x = nx + 17.3;
    y = ny + 5.1;
    weight *= 0.5;
  }
  // Dividing by the summed weights (1.75 for three octaves) keeps the result in 0..1; octaves must
  // be at least 1.
  return sum / total;
}

double Sine(double radians) {
  const double kPi = 3.14159265358979323846;
  double x = radians - 2 * kPi * std::floor((radians + kPi) / (2 * kPi));  // -pi..pi
  // Folding into -pi/2..pi/2 leaves the sine unchanged and lets the short series suffice: 3pi/4
  // becomes pi/4.
  if (x > kPi / 2) x = kPi - x;
  if (x < -kPi / 2) x = -kPi - x;
  double x2 = x * x;
  return x * (1 - x2 / 6 * (1 - x2 / 20 * (1 - x2 / 42 * (1 - x2 / 72 * (1 - x2 / 110)))));
}

}  // namespace pictures
