// A phone plugged in or pulled out (the main window's WM_DEVICECHANGE of a
// phone's interface).
#pragma once

#include <string>

// A phone's interface arrived: the automatic refresh that waited for a phone
// goes on, and with "插入手机时自动读取" on, the phone is waited for and read.
void OnPhoneInterfaceArrived(const std::wstring& path);

// A phone's interface was removed. When it is the chosen phone's (see
// RemovalIsOfPhone) while a read or a capture of it holds the runner, or
// while the automatic refresh is on: the waiting for it ends at once (the
// command running for it is ended as at the time limit, and the work asks it
// nothing more), the automatic refresh waits for a phone to come back, and the
// status line says "手机 SERIAL 已拔出". What is shown stays.
void OnPhoneInterfaceRemoved(const std::wstring& path);
