// Top-down device-independent bitmaps: the header, and a DIB section with
// direct access to its rows (first row first).
#pragma once

#include <windows.h>

// A top-down DIB header (BI_RGB) of the given size and bit count.
inline BITMAPINFO TopDownDibInfo(int width, int height, int bitCount) {
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = WORD(bitCount);
  bi.bmiHeader.biCompression = BI_RGB;
  return bi;
}

// A top-down 32-bit DIB section; `bits` gets its pixels. Null when it cannot be made.
inline HBITMAP TopDownDibSection32(int width, int height, void** bits) {
  const BITMAPINFO bi = TopDownDibInfo(width, height, 32);
  return CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, bits, nullptr, 0);
}
