// The registry's Win32 side: finding a window's record through its
// Tevra_DUIIndex, unregistering with renumbering, and the small routines that
// every engine part uses (style changes, the old procedure, the maximize pair).
#pragma once

#include <windows.h>

#include "skin/engine/skin_registry.h"

// The index check: the window's registered record, or nullptr when its
// Tevra_DUIIndex lies outside 1..skinnedWindowCount(). Read again on every call.
SkinWindow* RegisteredRecord(HWND window);

// Removes the window's entry and gives every remaining window its new index.
void UnregisterWindow(HWND window);

// 1 when the style changed, 0 when it already was (style & ~clearBits) | setBits.
int ChangeStyle(HWND window, LONG clearBits, LONG setBits);

// The window's outer size.
SIZE WindowSize(HWND window);

// Makes a tab's page a captionless child of the skinned window (once: a page
// that is already its child is left as it is).
void MakeChildPage(HWND window, HWND page);

// Passes a message to the procedure kept in Velorskin_WndProc.
LRESULT CallOldProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Shows Maximize or Restore on a window with the pair; `maximized` absent:
// taken from IsZoomed. Does not repaint.
void UpdateMaximizeButtons(HWND window, int maximized, bool maximizedGiven);
