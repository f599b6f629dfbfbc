// The procedure that a window had before the engine subclassed it. It is kept
// in the window's Velorskin_WndProc property (the engine's contract with every
// window it touches) and, beside it, in a table of the calling thread's: every
// message of a skinned window is passed on through it, and under Wine reading a
// property is a round trip to the window server.
#pragma once

#include <windows.h>

// The kept procedure; nullptr when the window has none.
WNDPROC OldProcOf(HWND window);

// Keeps `old` as the window's procedure before the engine's.
void RememberOldProc(HWND window, WNDPROC old);

// The window is going: its handle may come back for another window.
void ForgetOldProc(HWND window);
