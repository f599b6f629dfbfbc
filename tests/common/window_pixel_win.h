// Pixels of what a window has painted, read through the window's own device
// context: another window lying over it on the screen changes nothing.
#pragma once

#include <windows.h>

#include "common/scoped_win.h"

// A pixel at a point of the window's client area.
inline COLORREF ClientPixel(HWND window, int x, int y) {
  WindowDc dc(window);
  return GetPixel(dc.get(), x, y);
}

// A pixel at a point of the whole window (frame included).
inline COLORREF WholeWindowPixel(HWND window, int x, int y) {
  WindowDc dc(window, WindowDc::Whole);
  return GetPixel(dc.get(), x, y);
}
