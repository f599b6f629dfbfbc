// Outlined text is the costliest thing in a frame (seven GDI+ string draws
// each). A drawing of a text is kept as the pixels of its box before and after
// it: when the same text meets the same pixels again, the pixels after are
// copied in instead of drawing it anew, which paints exactly the same.
#pragma once

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <functional>
#include <string>

// What the drawing depends on besides the pixels under it.
struct TextDrawing {
  std::wstring text;
  Gdiplus::GpFont* font;
  Gdiplus::GpStringFormat* format;  // may be 0
  int x, y, width, height;          // layout box; 0 x 0 is unbounded
  int reach;                        // how far beyond its box the drawing may go, in pixels
};

// Runs `draw` on `graphics`, or copies in its kept result when the box holds
// the same pixels as when it last ran for this drawing. Without a device
// context behind the graphics it simply runs `draw`.
void DrawTextThroughSnapshot(Gdiplus::GpGraphics* graphics, const TextDrawing& drawing,
                             const std::function<void()>& draw);

// Forgets every kept drawing.
void ClearTextSnapshots();
