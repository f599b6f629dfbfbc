#include "app/device_notify_win.h"

#include <dbt.h>

#include <cstddef>

// {F72FE0D4-CBCB-407d-8814-9ED673D0DD6B}
const GUID kPhoneInterfaceClass = {0xF72FE0D4, 0xCBCB, 0x407D, {0x88, 0x14, 0x9E, 0xD6, 0x73, 0xD0, 0xDD, 0x6B}};

HDEVNOTIFY RegisterForPhoneInterfaces(HWND window) {
  DEV_BROADCAST_DEVICEINTERFACE_W filter = {};
  filter.dbcc_size = sizeof(filter);
  filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
  filter.dbcc_classguid = kPhoneInterfaceClass;
  return RegisterDeviceNotificationW(window, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
}

std::optional<PhoneInterfaceChange> PhoneInterfaceChangeOf(WPARAM event, LPARAM data) {
  if (event != DBT_DEVICEARRIVAL && event != DBT_DEVICEREMOVECOMPLETE) return std::nullopt;
  const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(data);
  constexpr size_t kNameOffset = offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name);
  if (!header || header->dbch_devicetype != DBT_DEVTYP_DEVICEINTERFACE || header->dbch_size < kNameOffset)
    return std::nullopt;
  const auto* device = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(data);
  if (!IsEqualGUID(device->dbcc_classguid, kPhoneInterfaceClass)) return std::nullopt;
  PhoneInterfaceChange change;
  change.arrived = event == DBT_DEVICEARRIVAL;
  // the name ends at its terminator, or at the message's end without one
  const size_t most = (header->dbch_size - kNameOffset) / sizeof(wchar_t);
  const wchar_t* name = device->dbcc_name;
  size_t length = 0;
  while (length < most && name[length]) ++length;
  change.path.assign(name, length);
  return change;
}
