// Non-copyable owners of Windows handles, device contexts, GDI and GDI+
// objects: each remembers what it must undo, so no early return leaks one.
#pragma once

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
#include <setupapi.h>

// A kernel handle (thread, process, event, job, pipe end, snapshot), closed
// on scope exit. Null and INVALID_HANDLE_VALUE both mean "none".
class ScopedHandle {
 public:
  explicit ScopedHandle(HANDLE h = nullptr) : h_(h == INVALID_HANDLE_VALUE ? nullptr : h) {}
  ~ScopedHandle() { reset(); }
  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;
  HANDLE get() const { return h_; }
  explicit operator bool() const { return h_ != nullptr; }
  void reset(HANDLE h = nullptr) {
    if (h_) CloseHandle(h_);
    h_ = h == INVALID_HANDLE_VALUE ? nullptr : h;
  }
  // for the makers' out arguments (the old handle is closed first)
  HANDLE* out() {
    reset();
    return &h_;
  }

 private:
  HANDLE h_;
};

// A device information list (SetupDiGetClassDevsW), destroyed on scope exit.
class DeviceInfoSet {
 public:
  explicit DeviceInfoSet(HDEVINFO set) : set_(set) {}
  ~DeviceInfoSet() {
    if (set_ != INVALID_HANDLE_VALUE) SetupDiDestroyDeviceInfoList(set_);
  }
  DeviceInfoSet(const DeviceInfoSet&) = delete;
  DeviceInfoSet& operator=(const DeviceInfoSet&) = delete;
  HDEVINFO get() const { return set_; }

 private:
  HDEVINFO set_;
};

// A window's registration for device notifications (RegisterDeviceNotificationW),
// unregistered on scope exit or when another takes its place.
class DeviceNotification {
 public:
  explicit DeviceNotification(HDEVNOTIFY n = nullptr) : n_(n) {}
  ~DeviceNotification() { reset(); }
  DeviceNotification(const DeviceNotification&) = delete;
  DeviceNotification& operator=(const DeviceNotification&) = delete;
  HDEVNOTIFY get() const { return n_; }
  void reset(HDEVNOTIFY n = nullptr) {
    if (n_) UnregisterDeviceNotification(n_);
    n_ = n;
  }

 private:
  HDEVNOTIFY n_;
};

// The process's environment block as GetEnvironmentStringsW gives it, freed
// on scope exit (null when it could not be had).
class EnvironmentStrings {
 public:
  EnvironmentStrings() : block_(GetEnvironmentStringsW()) {}
  ~EnvironmentStrings() { if (block_) FreeEnvironmentStringsW(block_); }
  EnvironmentStrings(const EnvironmentStrings&) = delete;
  EnvironmentStrings& operator=(const EnvironmentStrings&) = delete;
  const wchar_t* get() const { return block_; }

 private:
  wchar_t* block_;
};

// The screen's device context, released on scope exit.
class ScreenDc {
 public:
  ScreenDc() : dc_(GetDC(nullptr)) {}
  ~ScreenDc() { if (dc_) ReleaseDC(nullptr, dc_); }
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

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

// BeginPaint's device context; the paint is ended on every path.
class PaintDc {
 public:
  explicit PaintDc(HWND window) : window_(window) { dc_ = BeginPaint(window, &ps_); }
  ~PaintDc() { EndPaint(window_, &ps_); }
  PaintDc(const PaintDc&) = delete;
  PaintDc& operator=(const PaintDc&) = delete;
  HDC get() const { return dc_; }
  const PAINTSTRUCT& paint() const { return ps_; }

 private:
  HWND window_;
  PAINTSTRUCT ps_;
  HDC dc_;
};

// A memory device context, deleted on scope exit.
class MemoryDc {
 public:
  explicit MemoryDc(HDC compatibleWith) : dc_(CreateCompatibleDC(compatibleWith)) {}
  ~MemoryDc() { if (dc_) DeleteDC(dc_); }
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

// A GDI object (bitmap, brush, font, ...), deleted on scope exit.
class GdiObject {
 public:
  explicit GdiObject(HGDIOBJ object) : object_(object) {}
  ~GdiObject() { if (object_) DeleteObject(object_); }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  HGDIOBJ get() const { return object_; }

 private:
  HGDIOBJ object_;
};

// An object selected into a DC; the previous one is selected back on scope
// exit. Selecting nothing (a null object) changes nothing.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(object ? SelectObject(dc, object) : nullptr) {}
  ~SelectedObject() { if (previous_) SelectObject(dc_, previous_); }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// A GDI+ graphics on a device context, deleted on scope exit.
class GdipGraphics {
 public:
  explicit GdipGraphics(HDC dc) { Gdiplus::DllExports::GdipCreateFromHDC(dc, &graphics_); }
  ~GdipGraphics() { if (graphics_) Gdiplus::DllExports::GdipDeleteGraphics(graphics_); }
  GdipGraphics(const GdipGraphics&) = delete;
  GdipGraphics& operator=(const GdipGraphics&) = delete;
  Gdiplus::GpGraphics* get() const { return graphics_; }

 private:
  Gdiplus::GpGraphics* graphics_ = nullptr;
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
