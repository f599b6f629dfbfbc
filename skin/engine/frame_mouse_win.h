// Mouse interaction of a skinned frame: hover and press of the frame items,
// their click events, dragging and maximising through the banner, and the
// page windows of banner tabs.
#pragma once

#include <windows.h>

LRESULT HandleFrameMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// 1 when the point lies on an interactive item, else 0.
int TrackItemMouse(HWND window, UINT message, int x, int y);
void ClearItemStates(HWND window);
void ClickItem(HWND window, int index);
void CallEventRoutine(HWND window, const wchar_t* propertyName);
void ShowTabPage(HWND window, int index);
void LayoutPageWindow(HWND window);
