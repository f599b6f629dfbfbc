#include "phone/usb_devices_win.h"

#include <windows.h>
#include <cfgmgr32.h>
#include <setupapi.h>

#include "common/scoped_win.h"

namespace {

// A REG_MULTI_SZ property of the device ("ID\0ID\0\0"); empty when it has none.
std::vector<std::wstring> MultiStringProperty(HDEVINFO set, SP_DEVINFO_DATA& device, DWORD property) {
  std::vector<std::wstring> strings;
  DWORD type = 0, size = 0;
  SetupDiGetDeviceRegistryPropertyW(set, &device, property, &type, nullptr, 0, &size);
  if (size == 0) return strings;
  std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 2, L'\0');
  if (!SetupDiGetDeviceRegistryPropertyW(set, &device, property, &type, reinterpret_cast<BYTE*>(buffer.data()),
                                         size, nullptr) ||
      type != REG_MULTI_SZ)
    return strings;
  for (const wchar_t* p = buffer.data(); *p; p += wcslen(p) + 1) strings.emplace_back(p);
  return strings;
}

}  // namespace

std::optional<std::vector<UsbDevice>> PresentUsbDevices() {
  DeviceInfoSet set(SetupDiGetClassDevsW(nullptr, L"USB", nullptr, DIGCF_ALLCLASSES | DIGCF_PRESENT));
  if (set.get() == INVALID_HANDLE_VALUE) return std::nullopt;
  std::vector<UsbDevice> devices;
  SP_DEVINFO_DATA device{};
  device.cbSize = sizeof(device);
  for (DWORD i = 0; SetupDiEnumDeviceInfo(set.get(), i, &device); ++i) {
    UsbDevice found;
    found.hardwareIds = MultiStringProperty(set.get(), device, SPDRP_HARDWAREID);
    found.compatibleIds = MultiStringProperty(set.get(), device, SPDRP_COMPATIBLEIDS);
    ULONG status = 0, problem = 0;
    if (CM_Get_DevNode_Status(&status, &problem, device.DevInst, 0) == CR_SUCCESS && (status & DN_HAS_PROBLEM))
      found.problem = problem;
    devices.push_back(std::move(found));
  }
  return devices;
}
