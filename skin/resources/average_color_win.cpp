// SkinEngine operation 5: the colour of a whole picture scaled into one pixel.
#include <windows.h>

#include "skin/engine/skin_engine.h"
#include "common/scoped_win.h"
#include "skin/resources/pixel_average.h"

using namespace Gdiplus::DllExports;

namespace {

// The mean of every pixel of a bitmap picture; false for pictures that are no
// bitmap (metafiles) or cannot be read.
bool MeanOfBitmap(Gdiplus::GpImage* image, COLORREF* color) {
  Gdiplus::ImageType type = Gdiplus::ImageTypeUnknown;
  if (!image || GdipGetImageType(image, &type) != Gdiplus::Ok || type != Gdiplus::ImageTypeBitmap)
    return false;
  UINT width = 0, height = 0;
  GdipGetImageWidth(image, &width);
  GdipGetImageHeight(image, &height);
  const Gdiplus::GpRect all(0, 0, INT(width), INT(height));
  Gdiplus::BitmapData data = {};
  Gdiplus::GpBitmap* bitmap = static_cast<Gdiplus::GpBitmap*>(image);
  if (GdipBitmapLockBits(bitmap, &all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) !=
      Gdiplus::Ok)
    return false;
  *color = MeanColorOverBlack(static_cast<const unsigned char*>(data.Scan0), INT(data.Width),
                              INT(data.Height), data.Stride);
  GdipBitmapUnlockBits(bitmap, &data);
  return true;
}

// The picture drawn into a single pixel of a memory DC (GDI+'s own scaling).
COLORREF DrawnIntoOnePixel(Gdiplus::GpImage* image) {
  ScreenDc screen;
  MemoryDc memory(screen.get());
  GdiObject pixel(CreateCompatibleBitmap(screen.get(), 1, 1));
  SelectedObject selected(memory.get(), pixel.get());
  {
    GdipGraphics graphics(memory.get());
    GdipDrawImageRect(graphics.get(), image, 0.0f, 0.0f, 1.0f, 1.0f);
  }
  return GetPixel(memory.get(), 0, 0);
}

}  // namespace

COLORREF SkinEngine::AverageColor(GpImageHandle* image) {
  // GDI+'s default scaling samples the picture rather than averaging it, so a
  // bitmap's pixels are averaged here; other pictures are drawn into one pixel
  Gdiplus::GpImage* picture = static_cast<Gdiplus::GpImage*>(image);
  COLORREF color = 0;
  if (MeanOfBitmap(picture, &color)) return color;
  return DrawnIntoOnePixel(picture);
}
