#include "skin/resources/pixel_average.h"

uint32_t MeanColorOverBlack(const unsigned char* rows, int width, int height, ptrdiff_t stride) {
  if (!rows || width <= 0 || height <= 0) return 0;
  uint64_t red = 0, green = 0, blue = 0;
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(rows + stride * y);
    for (int x = 0; x < width; ++x) {
      const uint32_t argb = row[x];
      const uint32_t alpha = argb >> 24;
      red += ((argb >> 16) & 0xFF) * alpha;
      green += ((argb >> 8) & 0xFF) * alpha;
      blue += (argb & 0xFF) * alpha;
    }
  }
  const uint64_t count = uint64_t(width) * uint64_t(height) * 255;
  auto mean = [count](uint64_t sum) { return uint32_t((sum + count / 2) / count); };
  return mean(red) | mean(green) << 8 | mean(blue) << 16;
}
