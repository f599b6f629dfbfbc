// The layout of a BMP file as the skin reads it: 14-byte file header, 40-byte
// BITMAPINFOHEADER, no colour table, pixel rows from byte 54.
#pragma once

#include <cstddef>

constexpr size_t kBmpInfoHeaderOffset = 14;
constexpr size_t kBmpPixelOffset = 54;

// True when the data hold an uncompressed 16-, 24- or 32-bit picture whose
// pixel rows (each padded to 4 bytes) all lie inside the data.
bool BmpPixelsFit(const unsigned char* data, size_t size);
