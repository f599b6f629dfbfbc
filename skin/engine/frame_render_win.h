// Painting a skinned frame: the per-window cache (a finished picture and a
// back copy without caption and items, both in window properties), single
// items repainted from the back copy, and the outlined text of all frame text.
#pragma once

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <string>

#include "common/display_scale.h"
#include "skin/engine/skin_registry.h"

// Re-renders the cache when the window's size changed or `force` is set, and
// gives the window its rounded region; otherwise draws nothing.
void RenderFrame(HWND window, bool force);

// Where a frame is drawn: a DC with GDI+ over it, at the window's scale. The
// parts are placed in the layout's units; GDI+ draws them under its transform,
// the few GDI calls are given pixels.
struct FrameCanvas {
  HDC dc;
  Gdiplus::GpGraphics* graphics;
  DisplayScale scale;
};
// Gives GDI+ the scale's transform and smoothing (nothing at 100%).
void PrepareCanvas(const FrameCanvas& canvas);

// Draws one item as it looks now.
void DrawFrameItem(const SkinItem& item, const FrameCanvas& canvas);

// White text with a soft dark outline; a width and height of 0 mean an
// unbounded layout box, no format the GDI+ default.
void DrawOutlinedText(Gdiplus::GpGraphics* graphics, const std::wstring& text, Gdiplus::GpFont* font,
                      int x, int y, int width, int height, Gdiplus::GpStringFormat* format);

// Redraws item `index` into the cache and onto the screen.
void RepaintItem(HWND window, int index);

// Deletes the window's cache DCs and bitmaps (when it is destroyed).
void ReleaseFrameCache(HWND window);
