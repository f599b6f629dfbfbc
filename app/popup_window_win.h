// The program's small windows beside the main one (more facts, the wireless
// dialog): owned by the main window, in the window's colour, with the
// program's skin (a banner with the title and the close button).
#pragma once

#include <windows.h>

// Registers the class once and creates the window, skinned, not yet shown.
HWND CreateSkinnedPopup(const wchar_t* className, WNDPROC procedure, const wchar_t* title, int x, int y, int width,
                        int height, int bannerHeight);

// The brush of the window's colour, for the background of static texts.
HBRUSH PopupBrush();
