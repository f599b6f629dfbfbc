#include "skin/resources/picture_size.h"

#include <cstring>

namespace {

uint32_t Be16(const unsigned char* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t Be32(const unsigned char* p) { return Be16(p) << 16 | Be16(p + 2); }
uint32_t Le16(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t Le32(const unsigned char* p) { return Le16(p) | Le16(p + 2) << 16; }

// The first start-of-frame segment of a JPEG holds its size.
PictureSize JpegSize(const unsigned char* data, size_t size) {
  size_t at = 2;
  while (at + 4 <= size) {
    if (data[at] != 0xFF) return {};
    const unsigned char marker = data[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      at += 2;
      continue;
    }
    const size_t length = Be16(data + at + 2);
    if (length < 2) return {};
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (at + 9 > size) return {};
      return {PictureKind::Jpeg, Be16(data + at + 7), Be16(data + at + 5)};
    }
    at += 2 + length;
  }
  return {};
}

}  // namespace

PictureSize ReadPictureSize(const unsigned char* data, size_t size) {
  if (!data) return {};
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size >= 24 && std::memcmp(data, kPng, 8) == 0 && std::memcmp(data + 12, "IHDR", 4) == 0)
    return {PictureKind::Png, Be32(data + 16), Be32(data + 20)};
  if (size >= 4 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return JpegSize(data, size);
  if (size >= 26 && data[0] == 'B' && data[1] == 'M') {
    const uint32_t headerSize = Le32(data + 14);
    if (headerSize == 12) return {PictureKind::Bmp, Le16(data + 18), Le16(data + 20)};
    if (headerSize < 40 || size < 26) return {};
    const int32_t width = int32_t(Le32(data + 18)), height = int32_t(Le32(data + 22));
    if (width <= 0 || height == 0 || height == INT32_MIN) return {};
    return {PictureKind::Bmp, uint32_t(width), uint32_t(height < 0 ? -height : height)};
  }
  if (size >= 10 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0))
    return {PictureKind::Gif, Le16(data + 6), Le16(data + 8)};
  return {};
}

bool IsAcceptableSkinPicture(const unsigned char* data, size_t size) {
  const PictureSize s = ReadPictureSize(data, size);
  return s.kind != PictureKind::Unknown && s.width > 0 && s.height > 0 &&
         uint64_t(s.width) * s.height <= kMaxSkinPicturePixels;
}
