// Test pictures made with libpng and JPEG files read back with libjpeg.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "picture/bmp_image.h"

struct Rgba {
  uint8_t r, g, b, a;
};

// How a fixture PNG is stored.
struct PngLayout {
  int colorType;  // PNG_COLOR_TYPE_*
  int bitDepth;   // 8 or 16; 4 or 8 for palettes
  bool interlaced;
};

// Writes a PNG of `pixels` (width × height, top row first). Grey types take the
// red channel; palette types need at most 2^bitDepth distinct colours and keep
// their alpha in a tRNS chunk. 16-bit samples are v × 257.
void WriteFixturePng(const std::filesystem::path& path, int width, int height,
                     const std::vector<Rgba>& pixels, const PngLayout& layout);

// A JPEG file decoded by libjpeg, with what its headers say.
struct DecodedJpeg {
  bool ok = false;
  int components = 0;
  bool jfif = false;
  bool baseline = false;  // frame marker SOF0
  BgrImage image;         // grey pictures are spread over B, G and R
};
DecodedJpeg ReadJpegFile(const std::filesystem::path& path);

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// A fresh, empty folder of its own below the system's temporary folder; its
// name holds non-ASCII characters so that every path in a test has them.
std::filesystem::path MakeTestFolder(const std::string& name);
