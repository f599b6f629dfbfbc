// The main window's handlers of the phone's side: reading, capturing, saving
// and the automatic refresh. They fill the form's controls from what the
// bridge runs and judges.
#pragma once

#include <windows.h>

#include <string>

// read_info_win.cpp
void OnReadInfoClicked();
// The read itself; true when it got as far as capturing the screen (not when
// it was refused, ended at the menu of phones, or the program is closing).
bool ReadPhone();
int OnFeedback(int stepCode, int unused);

// screen_panel_win.cpp: the automatic refresh's capture: pulls the chosen
// phone's screen and shows it in the panel; returns once shown (or once the
// capture has failed silently), or at once when the refresh waits for an
// unplugged phone to come back. Any thread.
void CaptureScreen();
// The same for `phone`; false when the runner refused it (it was busy). A
// phone that is gone keeps the picture shown, and the status line says so.
bool TryCaptureScreen(const std::wstring& phone);
// The capture's completion (step 10 of the feedback event): draws and keeps
// the prepared picture.
void ShowCapturedScreen();
void OnRefreshScreenClicked();
// What the panel says instead of a picture of more than 32 million pixels.
extern const wchar_t kScreenTooLargeText[];

// save_screenshot_win.cpp
void OnSaveScreenshotClicked();

// more_facts_win.cpp: after a read of a phone, its more facts are asked
// (inside the read's hold on the runner) and kept with the read's time; the
// fields' menu item "更多信息…" shows them in a window of their own.
void GatherMoreFacts(const std::wstring& phone);
void OnMoreFactsSelected();

// save_report_win.cpp: the fields' menu item "保存报告…".
void OnSaveReportSelected();

// auto_refresh_menu_win.cpp
void OnAutoRefreshSelected();
// The window is being destroyed: whatever runs stops (the command's processes
// are ended) and the automatic-refresh worker is stopped and waited for, at
// most a few seconds.
void OnMainWindowClosing();

