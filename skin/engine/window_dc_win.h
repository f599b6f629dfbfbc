// Owners of a window's device contexts and of a GDI+ brush, so that no early
// return leaks one (the skin's other owners are in skin/resources/gdi_raii_win.h).
#pragma once

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

// GetDC (client area) or GetWindowDC (whole window), released on scope exit.
class WindowDc {
 public:
  enum Area { Client, Whole };
  explicit WindowDc(HWND window, Area area = Client)
      : window_(window), dc_(area == Client ? GetDC(window) : GetWindowDC(window)) {}
  ~WindowDc() { if (dc_) ReleaseDC(window_, dc_); }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// A GDI+ brush, deleted on scope exit.
class GdipBrush {
 public:
  GdipBrush() = default;
  ~GdipBrush() { if (brush_) Gdiplus::DllExports::GdipDeleteBrush(brush_); }
  GdipBrush(const GdipBrush&) = delete;
  GdipBrush& operator=(const GdipBrush&) = delete;
  Gdiplus::GpBrush* get() const { return brush_; }
  // for the makers' out arguments
  template <typename T>
  T** out() { return reinterpret_cast<T**>(&brush_); }

 private:
  Gdiplus::GpBrush* brush_ = nullptr;
};
