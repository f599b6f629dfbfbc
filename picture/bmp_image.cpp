#include "picture/bmp_image.h"

#include <cstring>

namespace {

void Put16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  out[at] = uint8_t(v);
  out[at + 1] = uint8_t(v >> 8);
}
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(v >> (8 * i));
}
uint32_t Get16(const std::vector<uint8_t>& in, size_t at) { return in[at] | (in[at + 1] << 8); }
uint32_t Get32(const std::vector<uint8_t>& in, size_t at) {
  return uint32_t(in[at]) | (uint32_t(in[at + 1]) << 8) | (uint32_t(in[at + 2]) << 16) |
         (uint32_t(in[at + 3]) << 24);
}
size_t RowStride(int width) { return (size_t(width) * 3 + 3) & ~size_t(3); }

}  // namespace

std::vector<uint8_t> EncodeBmp24(const BgrImage& image) {
  const size_t stride = RowStride(image.width);
  const size_t dataSize = stride * image.height;
  std::vector<uint8_t> out(54 + dataSize, 0);
  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 2, uint32_t(out.size()));
  Put32(out, 10, 54);
  Put32(out, 14, 40);
  Put32(out, 18, uint32_t(image.width));
  Put32(out, 22, uint32_t(image.height));
  Put16(out, 26, 1);
  Put16(out, 28, 24);
  Put32(out, 34, uint32_t(dataSize));
  Put32(out, 38, 2835);  // 72 dpi
  Put32(out, 42, 2835);
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* src = image.pixels.data() + size_t(y) * image.width * 3;
    std::memcpy(out.data() + 54 + stride * (image.height - 1 - y), src, size_t(image.width) * 3);
  }
  return out;
}

bool DecodeBmp24(const std::vector<uint8_t>& bytes, BgrImage& image) {
  if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return false;
  const uint32_t offset = Get32(bytes, 10);
  const uint32_t headerSize = Get32(bytes, 14);
  const int32_t width = int32_t(Get32(bytes, 18));
  const int32_t rawHeight = int32_t(Get32(bytes, 22));
  if (headerSize < 40 || Get16(bytes, 26) != 1 || Get16(bytes, 28) != 24 || Get32(bytes, 30) != 0)
    return false;
  if (width <= 0 || rawHeight == 0 || width > 65535 || rawHeight > 65535 || rawHeight < -65535)
    return false;
  const bool bottomUp = rawHeight > 0;
  const int height = bottomUp ? rawHeight : -rawHeight;
  if (uint64_t(width) * uint64_t(height) > kMaxPicturePixels) return false;
  // in 64 bits: in a 32-bit build the row data of a 65535-wide picture passes 4 GiB
  const uint64_t stride = RowStride(width);
  if (offset > bytes.size() || uint64_t(bytes.size() - offset) < stride * uint64_t(height)) return false;
  image.width = width;
  image.height = height;
  image.pixels.assign(size_t(width) * height * 3, 0);
  for (int y = 0; y < height; ++y) {
    const int row = bottomUp ? height - 1 - y : y;
    std::memcpy(image.pixels.data() + size_t(y) * width * 3, bytes.data() + offset + stride * row,
                size_t(width) * 3);
  }
  return true;
}
