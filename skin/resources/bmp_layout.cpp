#include "skin/resources/bmp_layout.h"

#include <cstdint>

namespace {
int64_t ReadLe(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return bytes == 4 ? int64_t(int32_t(v)) : int64_t(v);
}
}  // namespace

bool BmpPixelsFit(const unsigned char* data, size_t size) {
  if (!data || size < kBmpPixelOffset) return false;
  const unsigned char* info = data + kBmpInfoHeaderOffset;
  const int64_t headerSize = ReadLe(info, 4);
  const int64_t width = ReadLe(info + 4, 4);
  const int64_t height = ReadLe(info + 8, 4);
  const int64_t bitCount = ReadLe(info + 14, 2);
  const int64_t compression = ReadLe(info + 16, 4);
  if (headerSize != 40 || compression != 0) return false;
  if (bitCount != 16 && bitCount != 24 && bitCount != 32) return false;
  if (width <= 0 || height == 0 || width > 65535 || height > 65535 || height < -65535) return false;
  const int64_t stride = (width * bitCount + 31) / 32 * 4;
  const int64_t rows = height < 0 ? -height : height;
  return int64_t(kBmpPixelOffset) + stride * rows <= int64_t(size);
}
