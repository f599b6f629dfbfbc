// The scale of the monitor that a window is on, and the system's message font
// at a scale: what the windows are laid out and written with. The calls that
// Windows 7 and 8 lack are looked up when first needed.
#pragma once

#include <windows.h>

#include "common/display_scale.h"

// The scale that the system gives the process (what Windows 7 and 8 give
// every window of a process that declares itself aware of it).
inline DisplayScale SystemScale() {
  DisplayScale scale;
  if (HDC screen = GetDC(nullptr)) {
    scale.dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }
  if (scale.dpi <= 0) scale.dpi = DisplayScale::kBaseDpi;
  return scale;
}

// The scale of the monitor that `window` is on (Windows 10 1607 and later);
// elsewhere, and for no window, the system's.
inline DisplayScale WindowScale(HWND window) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (window && getDpiForWindow) {
    const UINT dpi = getDpiForWindow(window);
    if (dpi > 0) return DisplayScale{static_cast<int>(dpi)};
  }
  return SystemScale();
}

// The system's font for dialogs and controls (DEFAULT_GUI_FONT), its height
// at `scale` instead of at the system's scale.
inline LOGFONTW GuiFontAt(DisplayScale scale) {
  LOGFONTW font = {};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  const DisplayScale system = SystemScale();
  if (system.dpi != scale.dpi) font.lfHeight = MulDiv(font.lfHeight, scale.dpi, system.dpi);
  return font;
}
