// The few Win32 types that the engine's plain records carry. The Windows build
// takes them from <windows.h>; the native build of the plain parts (and their
// tests) gets opaque stand-ins with the same layout.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
struct HWND__;
typedef HWND__* HWND;
struct HICON__;
typedef HICON__* HICON;
struct RECT {
  long left, top, right, bottom;
};
#endif

// A click handler: three integer arguments, called with 0, 0, 0.
#ifdef _WIN32
typedef int(__stdcall* SkinClickHandler)(int, int, int);
#else
typedef int (*SkinClickHandler)(int, int, int);
#endif
