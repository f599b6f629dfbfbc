// Built-in and caller-supplied picture bytes turned into icons, bitmaps and
// GDI+ images.
#pragma once

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstddef>

// A GDI+ image decoded from memory and the fixed global block holding the
// encoded bytes it reads from. The block must outlive the image.
struct DecodedPicture {
  Gdiplus::GpImage* image;
  HGLOBAL block;
};

// Copies the bytes into a new fixed global block and decodes them through a
// stream over it. On any failure both fields are 0 and nothing stays allocated.
DecodedPicture DecodeFromBytes(const unsigned char* data, size_t size);

// A GDI+ image of the encoded bytes, or 0; fills the sizes that are wanted
// (non-null). The memory block stays with the image for the rest of the run:
// for pictures that live until the program ends, like the sprite sheet.
Gdiplus::GpImage* LoadImageFromBytes(const unsigned char* data, size_t size,
                                     UINT* width = nullptr, UINT* height = nullptr);

// Icon `index` of ICO file bytes, with the directory's width and height, or 0
// (also when the entry or its image lies outside the data).
HICON IconFromIcoBytes(const unsigned char* data, size_t size, int index,
                       int* width = nullptr, int* height = nullptr);

// A screen-compatible bitmap of BMP file bytes without colour table, or 0.
HBITMAP BitmapFromBmpBytes(const unsigned char* data, size_t size);
