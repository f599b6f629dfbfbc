// The scale that a skinned frame is drawn at. Its layout stays in the units of
// 100% (the sprite sheet's pixels); the window's pixels are that layout at the
// window's scale, and a point of the window goes back into the layout's units
// for hit-testing.
#pragma once

#include <windows.h>

#include "common/display_scale.h"
#include "skin/engine/frame_layout.h"

// The window's scale: the one it was given (SetFrameDpi), else its monitor's.
DisplayScale FrameScale(HWND window);
// Gives the window the scale that its owner lays it out at (at its creation
// and at WM_DPICHANGED) and draws its frame again.
void SetFrameDpi(HWND window, int dpi);

// The window's size in the layout's units, rounded up: the layout covers
// every pixel of the window.
SIZE LayoutSize(SIZE pixels, DisplayScale scale);
SIZE LayoutSize(HWND window);
// A box of the layout in the window's pixels: its edges rounded, so that
// boxes side by side stay side by side.
Box BoxInPixels(const Box& box, DisplayScale scale);
