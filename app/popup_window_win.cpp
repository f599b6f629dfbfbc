/*
 * Creates popups owned by the main window and hands them to the skin engine before the caller
 * shows them. A window class is registered on its first use; later popups of that name share it,
 * the first procedure included.
 */
#include "app/popup_window_win.h"

#include "app/main_window_win.h"
#include "skin/engine/skin_engine.h"

// Made once and kept for the program's life, since window classes hold it as their background:
// callers must not delete it.
HBRUSH PopupBrush() {
  static HBRUSH brush = CreateSolidBrush(kMainWindowColor);
  return brush;
}

HWND CreateSkinnedPopup(const wchar_t* className, WNDPROC procedure, const wchar_t* title, int x, int y, int width,
                        int height, int bannerHeight) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof(wc);
  if (!GetClassInfoExW(instance, className, &wc)) {
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = PopupBrush();
    wc.hIcon = LoadIconW(instance, L"DEFAULT_ICON");
    wc.lpszClassName = className;
    RegisterClassExW(&wc);
  }
  HWND window = CreateWindowExW(0, className, title, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, x, y,
                                width, height, mainForm.window, nullptr, instance, nullptr);
  if (!window) return nullptr;
  skinEngine->AttachWindow(window, bannerHeight, true, 0, true, 0, true, 0, true, 0, true, 0, true, 0, true, 0, false,
                           0, false);
  skinEngine->SkinAllControls();
  return window;
}
