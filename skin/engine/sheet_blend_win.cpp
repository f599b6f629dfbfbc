/*
 * Blends sprite cells from a memory DC that holds a premultiplied copy of the current sprite
 * sheet. Each BlendSheetCell call asks SheetDc for that DC, which has MakeSheetCopy build it on
 * first use and again when the sheet pointer changes. A single copy is shared by all calls.
 */
#include "skin/engine/sheet_blend_win.h"

#include <cstring>

#include "common/top_down_dib_win.h"
#include "skin/resources/skin_theme_win.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

// The premultiplied copy of one sprite sheet image, made on first use and
// kept, like the sheet itself, until the process ends.
struct SheetCopy {
  GpImage* source = nullptr;
  HDC dc = nullptr;
};
SheetCopy sheetCopy;

HDC MakeSheetCopy(GpImage* sheet) {
  UINT width = 0, height = 0;
  GdipGetImageWidth(sheet, &width);
  GdipGetImageHeight(sheet, &height);
  void* bits = nullptr;
  // top-down, like the locked bits
  HBITMAP bitmap = TopDownDibSection32(static_cast<int>(width), static_cast<int>(height), &bits);
  if (!bitmap) return nullptr;
  const GpRect rect = {0, 0, static_cast<INT>(width), static_cast<INT>(height)};
  BitmapData data = {};
  // GDI's alpha blending expects colours already multiplied by alpha, hence the PARGB format:
  // white at alpha 128 arrives as 128 in each colour channel.
  if (GdipBitmapLockBits(static_cast<GpBitmap*>(sheet), &rect, ImageLockModeRead, PixelFormat32bppPARGB,
                         &data) != Ok) {
    DeleteObject(bitmap);
    return nullptr;
  }
  // Copied row by row because the locked rows lie Stride bytes apart, which need not equal width *
  // 4.
  for (UINT row = 0; row < height; ++row) {
    std::memcpy(static_cast<BYTE*>(bits) + row * width * 4, static_cast<BYTE*>(data.Scan0) + row * data.Stride,
                width * 4);
  }
  GdipBitmapUnlockBits(static_cast<GpBitmap*>(sheet), &data);
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, bitmap);
  return dc;
}

HDC SheetDc() {
  if (!skinDrawing.spriteSheet) return nullptr;
  if (sheetCopy.source != skinDrawing.spriteSheet) {
    if (sheetCopy.dc) {
      DeleteObject(GetCurrentObject(sheetCopy.dc, OBJ_BITMAP));
      DeleteDC(sheetCopy.dc);
    }
    // A failed copy is remembered too: its null DC is returned, without another try, until the
    // sheet pointer changes.
    sheetCopy = {skinDrawing.spriteSheet, MakeSheetCopy(skinDrawing.spriteSheet)};
  }
  return sheetCopy.dc;
}

}  // namespace

void BlendSheetCell(HDC dc, int x, int y, int width, int height, int sx, int sy, int sw, int sh) {
  HDC sheet = SheetDc();
  if (!sheet || width <= 0 || height <= 0) return;
  // The constant alpha of 255 leaves the transparency to the pixels' own alpha.
  const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  GdiAlphaBlend(dc, x, y, width, height, sheet, sx, sy, sw, sh, blend);
}
