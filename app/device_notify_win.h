// The notifications of the phones' USB interfaces (the interface class of the
// Android USB driver: a phone's debugging or bootloader interface, never a
// mouse or a disk): their registration for a window, and what a
// WM_DEVICECHANGE of one says.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// Registers `window` for the arrival and the removal of the phones'
// interfaces; null when it cannot (the caller owns the registration:
// DeviceNotification).
HDEVNOTIFY RegisterForPhoneInterfaces(HWND window);

struct PhoneInterfaceChange {
  bool arrived = false;  // else removed
  std::wstring path;     // the interface's device path
};

// What a WM_DEVICECHANGE says of a phone's interface: its arrival or its
// removal, with its path (read within the size that the message gives);
// nothing for any other change, another kind of device or another class.
std::optional<PhoneInterfaceChange> PhoneInterfaceChangeOf(WPARAM event, LPARAM data);

// The interface class of the Android USB driver.
extern const GUID kPhoneInterfaceClass;
