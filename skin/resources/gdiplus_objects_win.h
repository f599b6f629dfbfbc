// Small makers of the GDI+ objects the skin draws with.
#pragma once

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <string>

// A solid GDI+ fill of the ARGB colour, or 0.
Gdiplus::GpSolidFill* NewSolidFill(Gdiplus::ARGB argb);
// A GDI+ font of the family at the em size, style (FontStyle) and unit (Unit),
// or 0 when GDI+ cannot make it.
Gdiplus::GpFont* NewFont(const std::wstring& family, float emSize, int style, int unit);
