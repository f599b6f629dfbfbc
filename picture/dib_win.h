// Device-independent bitmaps from and to BgrImage pixels.
#pragma once

#include <windows.h>

#include "common/top_down_dib_win.h"
#include "picture/bmp_image.h"


// A DIB section holding the image (24 bits); nullptr when it cannot be made.
HBITMAP BitmapFromImage(const BgrImage& image);

// Draws the image unscaled at (x, y) of a DC.
void DrawImageAt(HDC dc, int x, int y, const BgrImage& image);

// Reads a bitmap's pixels (it must not be selected into a DC).
BgrImage ImageFromBitmap(HDC dc, HBITMAP bitmap, int width, int height);
