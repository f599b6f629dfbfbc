// The phone over Wi-Fi: the read button's right-click menu ("无线连接…",
// "切换到无线", "忘记无线手机", and the window of all phones and the automatic
// read beside them), the connect dialog, and the address that is
// remembered in config.ini and connected again by every read.
#pragma once

#include <windows.h>

#include <string>

// The read button's right-click menu, at a point of the screen.
void OnReadButtonMenu(int x, int y);
// That menu as it pops up now (the caller destroys it): the Wi-Fi items, "所有
// 手机…" and "插入手机时自动读取", checked while that option is on.
HMENU CreateReadButtonMenu();

// Inside a read, right after the bridge's server was restarted: connects the
// remembered address again (nothing when there is none); `connected` tells
// whether it did. When it cannot, `problem` gets the sentence for the status
// line; the read goes on. False only when the program is closing.
bool ReconnectWirelessPhone(std::wstring& problem, bool& connected);

// The address remembered from the last good connection; empty when none. (One
// that config.ini could not keep holds until the program ends.)
std::wstring RememberedPhoneAddress();

// The menu item "无线连接…": opens the dialog, or brings it forward.
void OpenConnectDialog();
// The dialog 无线连接 while it is open, else null.
HWND WirelessDialog();
