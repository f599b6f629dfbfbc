// The main window: its form, its controls by name, and its procedure.
#pragma once

#include <windows.h>

#include <string>

#include "app/main_window_layout.h"
#include "common/display_scale.h"

// The controls of the main window, by their names on the form.
struct MainForm {
  HWND window = nullptr;
  HWND 按钮_读取信息 = nullptr;
  HWND 按钮_屏幕截图 = nullptr;
  HWND 按钮_刷新屏幕 = nullptr;
  HWND 按钮1 = nullptr;
  HWND 分组框1 = nullptr;
  HWND 画板1 = nullptr;
  HWND 编辑框_反馈 = nullptr;
  HWND 标签反馈 = nullptr;
  HWND 手机型号 = nullptr;
  HWND bootloader = nullptr;
  HWND 厂商 = nullptr;
  HWND 是否ROOT = nullptr;
  HWND Android版本 = nullptr;
  HWND 内部版本 = nullptr;
  HWND CID = nullptr;
  HWND RADIO = nullptr;
  HWND 组合框_皮肤设置 = nullptr;
  HMENU hiddenMenu = nullptr;     // the menu bar that is never shown
  HMENU 自动更新截图 = nullptr;    // its one pop-up
};

extern MainForm mainForm;

// Handlers that the device side and the skin choice provide; the window calls
// them for its controls' events. Unset handlers are skipped.
struct MainWindowEvents {
  void (*onReadInfoClicked)() = nullptr;
  void (*onSaveScreenshotClicked)() = nullptr;
  void (*onRefreshScreenClicked)() = nullptr;
  void (*onAutoRefreshSelected)() = nullptr;
  void (*onSkinSelected)() = nullptr;
  int (*onFeedback)(int stepCode, int unused) = nullptr;
  // the window is being destroyed (before the message loop ends)
  void (*onClosing)() = nullptr;
  // clicks kept while the runner was busy can be served now
  void (*onPendingClicks)() = nullptr;
  // a phone's USB interface arrived or was removed (its device path)
  void (*onPhoneArrived)(const std::wstring& path) = nullptr;
  void (*onPhoneRemoved)(const std::wstring& path) = nullptr;
  // the timer of the wait after a phone's arrival (kArrivalTimer)
  void (*onArrivalTimer)() = nullptr;
};
// Posted to the main window when kept clicks can be served.
constexpr UINT kPendingClicksMessage = WM_APP + 2;
// Asks the main window for a count of its work, for the scenarios' driver
// (wParam: kCountOf...; the count is the result).
constexpr UINT kCountMessage = WM_APP + 3;
enum : WPARAM { kCountOfRefreshWorkers = 1, kCountOfDecodedScreens = 2, kCountOfArrivalWaits = 3, kAutoReadOn = 4 };
// Asks the main window what its status strip says: the answer is a
// WM_COPYDATA (UTF-16, no terminator) sent to the window in wParam.
constexpr UINT kStatusTextMessage = WM_APP + 4;
// The main window's timer of the wait after a phone's arrival.
constexpr UINT_PTR kArrivalTimer = 7301;
void SetMainWindowEvents(const MainWindowEvents& events);

extern const wchar_t kMainWindowClass[];

// Creates the main window (not yet visible) with all its controls.
HWND CreateMainWindow(HINSTANCE instance);

// The scale that the main window is laid out at now: its monitor's, from its
// creation and each WM_DPICHANGED on (100% before it exists). The program's
// other windows open at it.
DisplayScale MainWindowScale();

// The window of a control of the main form.
HWND FormControl(ControlId id);

// The ▼ button's click: pops up the hidden menu below the cursor.
void OnMenuButtonClicked();
