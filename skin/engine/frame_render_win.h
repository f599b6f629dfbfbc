// Painting a skinned frame: the per-window cache (a finished picture and a
// back copy without caption and items, both in window properties), single
// items repainted from the back copy, and the outlined text of all frame text.
#pragma once

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <string>

#include "skin/engine/skin_registry.h"

// Re-renders the cache when the window's size changed or `force` is set, and
// gives the window its rounded region; otherwise draws nothing.
void RenderFrame(HWND window, bool force);

// Draws one item as it looks now.
void DrawFrameItem(const SkinItem& item, HDC dc, Gdiplus::GpGraphics* graphics);

// White text with a soft dark outline; a width and height of 0 mean an
// unbounded layout box, no format the GDI+ default.
void DrawOutlinedText(Gdiplus::GpGraphics* graphics, const std::wstring& text, Gdiplus::GpFont* font,
                      int x, int y, int width, int height, Gdiplus::GpStringFormat* format);

// Redraws item `index` into the cache and onto the screen.
void RepaintItem(HWND window, int index);

// Deletes the window's cache DCs and bitmaps (when it is destroyed).
void ReleaseFrameCache(HWND window);
