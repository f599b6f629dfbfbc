// "所有手机…": every phone that the bridge lists, one row each with its state,
// connection, Android version, battery and root, in a skinned window of its
// own; "保存全部报告…" saves them all in one file.
#pragma once

#include <windows.h>

// The read button's menu item: opens the window (or brings it forward) and
// asks every phone.
void OnAllPhonesSelected();

// Opens the window (or brings it forward) with the rows as last asked, asking
// nothing; null when it could not be created.
HWND ShowAllPhonesWindow();

// The window while it is open, else null.
HWND AllPhonesWindow();

extern const wchar_t kAllPhonesTitle[];  // "所有手机"
