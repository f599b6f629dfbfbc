// How large a pulled screen file may be: no larger than a PNG of
// kMaxPicturePixels can be. A larger one is refused before it is read, for
// reading it whole would ask for its size in memory (in the 32-bit program, on
// the refresh's worker or a helper thread).
#pragma once

#include <cstdint>

#include "picture/bmp_image.h"

// The most bytes that a PNG of `pixels` pixels takes at its worst, without
// ancillary chunks: 8-bit RGBA (what the phone's screen tool writes; 4 bytes a
// pixel) stored uncompressed, with a filter byte a row (at most a row a pixel,
// a picture one pixel wide), in zlib's stored blocks (5 bytes of header each;
// 2 bytes before the stream, 4 after), in IDAT chunks (12 bytes around each);
// blocks and chunks of at least 1 KiB (libpng writes 8 KiB), plus the
// signature, IHDR and IEND.
constexpr uint64_t StoredPngBytesAtMost(uint64_t pixels) {
  constexpr uint64_t kPiece = 1024;
  const uint64_t rows = pixels * 4 + pixels;
  const uint64_t zlib = 2 + rows + 5 * ((rows + kPiece - 1) / kPiece) + 4;
  const uint64_t chunks = 12 * ((zlib + kPiece - 1) / kPiece);
  return 8 + 25 + zlib + chunks + 12;
}

// Room for the ancillary chunks (text, a colour profile) beside the pixels.
constexpr uint64_t kAncillaryPngBytes = 1 << 20;

// 163,714,033 bytes (156 MiB).
constexpr uint64_t kMaxPulledPngBytes = StoredPngBytesAtMost(kMaxPicturePixels) + kAncillaryPngBytes;

// Whether a pulled file of `bytes` bytes is refused unread.
bool PulledFileTooLarge(uint64_t bytes);
