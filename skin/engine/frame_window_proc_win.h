// The window procedure of a skinned top-level window: no system frame, yet it
// sizes, activates, hit-tests, paints and tears down like a framed window.
#pragma once

#include <windows.h>

LRESULT CALLBACK FrameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Copies the two 3-pixel columns beside the client panel from the cache onto the window.
void RepaintSideBorders(HWND window);

// The repair timer that activation changes arm; it fires once.
constexpr UINT_PTR kSideBorderTimer = 5566;
