// Benchmark helper for scripts/bench converter (not a test):
//   converter_bench make FILE.png      a 1080 × 2400 photo-like RGBA screen picture
//   converter_bench convert SRC DST    one conversion as the screen capture does it
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

#include "bridge/jpeg_converter.h"
#include "tests/converter/png_fixtures.h"

namespace {

// Smooth colour fields with soft discs and fine grain, as a photograph on the
// phone's screen would have; alpha is opaque, as the phone delivers it.
void MakePicture(const char* path) {
  const int width = 1080, height = 2400;
  std::mt19937 random(7);
  std::normal_distribution<double> grain(0.0, 4.0);
  std::vector<Rgba> pixels(size_t(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double u = x / double(width), v = y / double(height);
      double r = 128 + 100 * std::sin(6.0 * u + 2.0 * v) + 20 * std::sin(40.0 * u * v);
      double g = 120 + 90 * std::cos(5.0 * v - 3.0 * u) + 15 * std::sin(25.0 * v);
      double b = 110 + 80 * std::sin(3.0 * (u + v) + 1.0);
      const double dx = u - 0.5, dy = v - 0.4, disc = dx * dx * 4 + dy * dy;
      if (disc < 0.02) r += 60 * (1 - disc / 0.02), g -= 40 * (1 - disc / 0.02);
      auto clamp = [&](double c) { return uint8_t(std::fmin(255.0, std::fmax(0.0, c + grain(random)))); };
      pixels[size_t(y) * width + x] = {clamp(r), clamp(g), clamp(b), 255};
    }
  WriteFixturePng(path, width, height, pixels, {PNG_COLOR_TYPE_RGB_ALPHA, 8, false});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "make") == 0) {
    MakePicture(argv[2]);
    return 0;
  }
  if (argc == 4 && std::strcmp(argv[1], "convert") == 0) {
    const int result = ConvertPictureToJpeg(argv[2], argv[3], 0, 80, 1, 10);
    return result == kConvertDone ? 0 : 1;
  }
  std::fprintf(stderr, "usage: converter_bench make FILE.png | convert SRC DST\n");
  return 2;
}
