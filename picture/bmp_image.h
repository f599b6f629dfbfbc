// 24-bit BMP file images (the panel's picture format).
#pragma once

#include <cstdint>
#include <vector>

// Pictures of more pixels than this are refused by every reader (a header may
// claim anything; a few hundred bytes of compressed data can claim gigabytes).
constexpr uint64_t kMaxPicturePixels = 32'000'000;

// Pixels as rows of blue, green, red bytes, top row first, no padding.
struct BgrImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 3
};

// A complete BMP file: 14-byte file header, 40-byte info header, bottom-up
// rows padded to 4 bytes.
std::vector<uint8_t> EncodeBmp24(const BgrImage& image);

// Reads an uncompressed 24-bit BMP file (bottom-up or top-down). False for
// anything else or when the data are cut short.
bool DecodeBmp24(const std::vector<uint8_t>& bytes, BgrImage& image);
