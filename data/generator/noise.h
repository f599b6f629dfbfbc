// Deterministic noise for the background pictures: integer hashing, smooth
// value noise and its fractal sum, and a sine made of plain arithmetic.
#pragma once

#include <cstdint>

namespace pictures {

// 0..1 from integer coordinates and a seed
double Hash(int32_t x, int32_t y, uint32_t seed);
// smooth noise 0..1, one feature per unit
double ValueNoise(double x, double y, uint32_t seed);
// `octaves` layers of value noise, each twice as fine and half as strong; 0..1
double Fractal(double x, double y, uint32_t seed, int octaves);
double Sine(double radians);

}  // namespace pictures
