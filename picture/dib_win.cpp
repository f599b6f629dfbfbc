/*
 * Converts between BgrImage's unpadded rows and the 4-byte-aligned rows GDI works with. Both
 * directions go through a padded buffer of Stride bytes per row, copied row by row in unchanged
 * order.
 */
#include "picture/dib_win.h"

#include <cstring>
#include <vector>

namespace {

// Rounds the row's bytes up to a multiple of 4: width 5 gives 15 + 3 = 18, masked down to 16.
size_t Stride(int width) { return (size_t(width) * 3 + 3) & ~size_t(3); }

// The image's rows padded to 4 bytes, as a 24-bit DIB wants them.
std::vector<uint8_t> PaddedRows(const BgrImage& image) {
  std::vector<uint8_t> rows(Stride(image.width) * image.height);
  for (int y = 0; y < image.height; ++y)
    std::memcpy(rows.data() + Stride(image.width) * y, image.pixels.data() + size_t(y) * image.width * 3,
                size_t(image.width) * 3);
  return rows;
}

}  // namespace

// The pixels are copied, so the bitmap outlives `image`; the caller owns it and frees it with
// DeleteObject.
HBITMAP BitmapFromImage(const BgrImage& image) {
  BITMAPINFO bi = TopDownDibInfo(image.width, image.height, 24);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return nullptr;
  const std::vector<uint8_t> rows = PaddedRows(image);
  std::memcpy(bits, rows.data(), rows.size());
  return bitmap;
}

void DrawImageAt(HDC dc, int x, int y, const BgrImage& image) {
  BITMAPINFO bi = TopDownDibInfo(image.width, image.height, 24);
  const std::vector<uint8_t> rows = PaddedRows(image);
  SetDIBitsToDevice(dc, x, y, image.width, image.height, 0, 0, 0, image.height, rows.data(), &bi, DIB_RGB_COLORS);
}

BgrImage ImageFromBitmap(HDC dc, HBITMAP bitmap, int width, int height) {
  BgrImage image;
  image.width = width;
  image.height = height;
  std::vector<uint8_t> rows(Stride(width) * height);
  BITMAPINFO bi = TopDownDibInfo(width, height, 24);
  GetDIBits(dc, bitmap, 0, height, rows.data(), &bi, DIB_RGB_COLORS);
  image.pixels.resize(size_t(width) * height * 3);
  // Leaves the padding behind: at width 5, 15 of every 16 bytes are kept.
  for (int y = 0; y < height; ++y)
    std::memcpy(image.pixels.data() + size_t(y) * width * 3, rows.data() + Stride(width) * y, size_t(width) * 3);
  return image;
}
