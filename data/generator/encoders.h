// The file formats the program embeds, written from a Canvas.
#pragma once

#include <vector>

#include "data/generator/canvas.h"

namespace pictures {

using Bytes = std::vector<unsigned char>;

// PNG, 8-bit RGBA (colour type 6), not interlaced, fixed compression settings
Bytes EncodePng(const Canvas& canvas);
// baseline JPEG with a JFIF header; with `exif`, a small Exif block follows it
Bytes EncodeJpeg(const Canvas& canvas, int quality, bool exif);
// BMP, 24 bits, bottom-up, 14 + 40 byte headers, no colour table; alpha is dropped
Bytes EncodeBmp24(const Canvas& canvas);
// ICO with one 32-bit image with alpha (BGRA rows bottom-up, then the AND mask)
Bytes EncodeIco32(const Canvas& canvas);

}  // namespace pictures
