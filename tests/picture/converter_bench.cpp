// Benchmark helper for scripts/bench converter (not a test):
//   converter_bench make FILE.png      a 1080 × 2400 photo-like RGBA screen picture
//   converter_bench convert SRC DST    one conversion as the screen capture does it
//   converter_bench capture SRC DST RUNS   a capture's picture work, timed in-process:
//                                      decoding SRC, scaling it to the panel, both,
//                                      and the JPEG written to DST (medians of RUNS)
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "picture/jpeg_converter.h"
#include "picture/picture_files.h"
#include "picture/picture_scale.h"
#include "screen/screen_store.h"
#include "tests/picture/png_fixtures.h"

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

// The drawing panel of the main window (画板1 in app/main_window_layout.cpp).
constexpr int kPanelWidth = 260, kPanelHeight = 412;

double Milliseconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The steps of a capture as the program runs them: decode (into the memory of
// the screen kept before the last one), scale to the panel, then the JPEG of
// the whole screen (after the panel is drawn), and the screen is kept.
int TimeCapture(const char* source, const char* target, int runs) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> decode, scale, both, jpeg;
  for (int i = 0; i < runs; ++i) {
    BgrImage screen = TakeSpareScreenBuffer();
    const auto t0 = Clock::now();
    if (!DecodePngFile(source, screen)) return 1;
    const auto t1 = Clock::now();
    const BgrImage panel = ScalePicture(screen, kPanelWidth, kPanelHeight);
    const auto t2 = Clock::now();
    if (!ReplaceFileWith(target, [&](std::FILE* out) { return EncodeJpeg(screen, out, 80, false, true, 10); }))
      return 1;
    const auto t3 = Clock::now();
    if (panel.width != kPanelWidth) return 1;
    KeepCapturedScreen(std::move(screen), ClockTime());
    decode.push_back(Milliseconds(t0, t1));
    scale.push_back(Milliseconds(t1, t2));
    both.push_back(Milliseconds(t0, t2));
    jpeg.push_back(Milliseconds(t2, t3));
  }
  std::printf("%.1f %.1f %.1f %.1f\n", Median(decode), Median(scale), Median(both), Median(jpeg));
  return 0;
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
  if (argc == 5 && std::strcmp(argv[1], "capture") == 0) return TimeCapture(argv[2], argv[3], std::atoi(argv[4]));
  std::fprintf(stderr, "usage: converter_bench make FILE.png | convert SRC DST | capture SRC DST RUNS\n");
  return 2;
}
