// BMP and ICO files: little-endian headers around BGR(A) rows stored bottom-up.
#include <cstdint>

#include "data/generator/encoders.h"

namespace pictures {
namespace {

void Put16(Bytes& out, uint32_t v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}

void Put32(Bytes& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// BITMAPINFOHEADER; `rows` is the height written (twice the picture for an icon)
void PutInfoHeader(Bytes& out, int width, int rows, int bits, uint32_t imageSize) {
  Put32(out, 40);
  Put32(out, width);
  Put32(out, rows);
  Put16(out, 1);  // planes
  Put16(out, bits);
  Put32(out, 0);  // BI_RGB
  Put32(out, imageSize);
  Put32(out, bits == 24 ? 2835 : 0);  // 72 dots per inch
  Put32(out, bits == 24 ? 2835 : 0);
  Put32(out, 0);  // colours used
  Put32(out, 0);  // important colours
}

}  // namespace

Bytes EncodeBmp24(const Canvas& canvas) {
  int w = canvas.Width(), h = canvas.Height();
  int stride = (w * 3 + 3) / 4 * 4;
  uint32_t imageSize = stride * h;
  Bytes out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, 54 + imageSize);
  Put32(out, 0);  // reserved
  Put32(out, 54);
  PutInfoHeader(out, w, h, 24, imageSize);
  std::vector<unsigned char> rgba = ToRgba8(canvas);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = &rgba[(y * w + x) * 4];
      out.insert(out.end(), {p[2], p[1], p[0]});
    }
    out.resize(out.size() + stride - w * 3, 0);
  }
  return out;
}

Bytes EncodeIco32(const Canvas& canvas) {
  int w = canvas.Width(), h = canvas.Height();
  int maskStride = (w + 31) / 32 * 4;
  uint32_t imageSize = 40 + w * h * 4 + maskStride * h;
  Bytes out;
  Put16(out, 0);  // reserved
  Put16(out, 1);  // icon
  Put16(out, 1);  // one image
  out.push_back(w >= 256 ? 0 : w);
  out.push_back(h >= 256 ? 0 : h);
  out.push_back(0);  // no palette
  out.push_back(0);
  Put16(out, 1);   // planes
  Put16(out, 32);  // bits per pixel
  Put32(out, imageSize);
  Put32(out, 22);  // the image follows the one directory entry
  PutInfoHeader(out, w, h * 2, 32, w * h * 4 + maskStride * h);
  std::vector<unsigned char> rgba = ToRgba8(canvas);
  for (int y = h - 1; y >= 0; --y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = &rgba[(y * w + x) * 4];
      out.insert(out.end(), {p[2], p[1], p[0], p[3]});
    }
  // AND mask: a set bit where the picture is fully transparent
  for (int y = h - 1; y >= 0; --y) {
    Bytes row(maskStride, 0);
    for (int x = 0; x < w; ++x)
      if (rgba[(y * w + x) * 4 + 3] == 0) row[x / 8] |= 0x80 >> (x % 8);
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace pictures
