#include "skin/resources/gdiplus_objects_win.h"

using namespace Gdiplus::DllExports;

Gdiplus::GpSolidFill* NewSolidFill(Gdiplus::ARGB argb) {
  Gdiplus::GpSolidFill* fill = nullptr;
  if (GdipCreateSolidFill(argb, &fill) != Gdiplus::Ok) return nullptr;
  return fill;
}

Gdiplus::GpFont* NewFont(const std::wstring& family, float emSize, int style, int unit) {
  Gdiplus::GpFontFamily* fontFamily = nullptr;
  if (GdipCreateFontFamilyFromName(family.c_str(), nullptr, &fontFamily) != Gdiplus::Ok) return nullptr;
  Gdiplus::GpFont* font = nullptr;
  const Gdiplus::GpStatus status =
      GdipCreateFont(fontFamily, emSize, style, static_cast<Gdiplus::Unit>(unit), &font);
  GdipDeleteFontFamily(fontFamily);
  return status == Gdiplus::Ok ? font : nullptr;
}
