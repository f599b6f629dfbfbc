/*
 * Builds the program's main window once per process and drives it with system input. The event
 * handlers and the skin are set up before the window is created, and MainRecord starts the window
 * itself if nothing has yet. The input helpers pump this thread's queue after sending, but a test
 * that waits for an effect uses PumpUntil.
 */
#include "started_program_win.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/main_window_win.h"
#include "app/skin_choice_win.h"
#include "app/skin_setup_win.h"
#include "app/startup_win.h"
#include "skin/engine/window_props_win.h"

HWND StartedMainWindow() {
  static HWND window = [] {
    MainWindowEvents events;
    events.onSkinSelected = OnSkinSelected;
    SetMainWindowEvents(events);
    if (!StartSkin()) ADD_FAILURE() << "GDI+ did not start";
    HWND created = CreateMainWindow(GetModuleHandleW(nullptr));
    if (created) SkinAndShowMainWindow();
    PumpMessages();
    return created;
  }();
  return window;
}

SkinWindow& MainRecord() {
  SkinWindow* record = EntryAt(ReadIntProp(StartedMainWindow(), prop::kDuiIndex));
  if (!record) throw std::runtime_error("the main window is not registered");
  return *record;
}

void PumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    PumpMessages();
    if (done()) return true;
    // Unsigned subtraction stays right when the tick count wraps; done is tested before the limit,
    // so at least once.
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(10);
  }
}

void MouseTo(HWND window, int x, int y) {
  RECT r;
  GetWindowRect(window, &r);
  INPUT input = {};
  input.type = INPUT_MOUSE;
  // Absolute input spans 0 to 65535 across the primary screen, and the + 1 makes up for
  // truncation: at width 1920, pixel 100 gives 3414, which scales back to 100, while 3413 would
  // fall just short of it.
  input.mi.dx = LONG((r.left + x) * 65536.0 / GetSystemMetrics(SM_CXSCREEN) + 1);
  input.mi.dy = LONG((r.top + y) * 65536.0 / GetSystemMetrics(SM_CYSCREEN) + 1);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &input, sizeof(input));
  PumpMessages();
}

void LeftButton(bool down) {
  // No position is sent: the button acts where the cursor is, so MouseTo comes first.
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  SendInput(1, &input, sizeof(input));
  PumpMessages();
}
