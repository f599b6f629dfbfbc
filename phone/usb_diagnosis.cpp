#include "phone/usb_diagnosis.h"

#include <cwctype>

namespace {

std::wstring Upper(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
  return text;
}

// The ID forms of Microsoft's "Standard USB Identifiers": a device's
// "USB\VID_v&PID_p[&REV_r|&MI_z]", an interface's "USB\Class_cc&SubClass_ss&Prot_pp".
bool HasId(const std::vector<std::wstring>& ids, const wchar_t* wanted) {
  const std::wstring want = Upper(wanted);
  for (const std::wstring& id : ids)
    if (Upper(id) == want) return true;
  return false;
}

bool IsUsb(const UsbDevice& device) {
  for (const std::wstring& id : device.hardwareIds)
    if (Upper(id).rfind(L"USB\\", 0) == 0) return true;
  return false;
}

// Android's debugging interface (vendor class, subclass 0x42, protocol 1) and
// its fastboot interface (protocol 3).
bool IsAdbInterface(const UsbDevice& d) { return HasId(d.compatibleIds, L"USB\\Class_ff&SubClass_42&Prot_01"); }
bool IsFastbootInterface(const UsbDevice& d) {
  return HasId(d.compatibleIds, L"USB\\Class_ff&SubClass_42&Prot_03");
}
// a phone sharing its files (MTP, or PTP for pictures): still image class
bool IsMtpOrPtp(const UsbDevice& d) { return HasId(d.compatibleIds, L"USB\\Class_06&SubClass_01&Prot_01"); }

// The class that one of the node's IDs names, at the interface
// ("USB\Class_cc…") or the device ("USB\DevClass_cc…"); -1 when none does.
int ClassOfId(const std::wstring& id) {
  const std::wstring up = Upper(id);
  for (const wchar_t* prefix : {L"USB\\CLASS_", L"USB\\DEVCLASS_"}) {
    const std::wstring p = prefix;
    if (up.rfind(p, 0) != 0 || up.size() < p.size() + 2) continue;
    int value = 0;
    for (size_t i = p.size(); i < p.size() + 2; ++i) {
      const wchar_t c = up[i];
      if (c >= L'0' && c <= L'9') value = value * 16 + (c - L'0');
      else if (c >= L'A' && c <= L'F') value = value * 16 + (c - L'A' + 10);
      else return -1;
    }
    return value;
  }
  return -1;
}

// A node that says it is something no phone is: audio (01), a keyboard or a
// mouse (03), a printer (07), a disk (08), a hub (09), a camera (0E), a
// wireless module (E0: Bluetooth and the like; a phone's USB tethering, E0/01/03,
// is a phone's own). A composite device's parent node (USB\COMPOSITE,
// DevClass_00) and vendor-specific interfaces (ff) say nothing either way.
bool SaysAnotherClass(const UsbDevice& d) {
  for (const std::wstring& id : d.compatibleIds) {
    switch (ClassOfId(id)) {
      case 0x01: case 0x03: case 0x07: case 0x08: case 0x09: case 0x0E:
        return true;
      case 0xE0:
        if (!HasId(d.compatibleIds, L"USB\\Class_E0&SubClass_01&Prot_03")) return true;
        break;
      default:
        break;
    }
  }
  return false;
}

// The device that a node belongs to: "VID_v&PID_p" of its hardware IDs (the
// composite parent and each of its interfaces share it); empty when none says.
std::wstring VendorAndProduct(const UsbDevice& d) {
  for (const std::wstring& id : d.hardwareIds) {
    const std::wstring up = Upper(id);
    const size_t at = up.find(L"VID_");
    if (up.rfind(L"USB\\", 0) != 0 || at == std::wstring::npos || up.size() < at + 17 ||
        up.compare(at + 8, 5, L"&PID_") != 0)
      continue;
    return up.substr(at, 17);
  }
  return L"";
}

// A device of a phone maker counts as a phone only when none of its nodes says
// another class: a maker's disk, sound card or Bluetooth module is no phone.
bool IsPhoneMakersDevice(const UsbDevice& d, const std::vector<UsbDevice>& devices) {
  bool maker = false;
  for (const std::wstring& id : d.hardwareIds) maker |= IsPhoneMakerVendor(UsbVendorId(id));
  if (!maker || SaysAnotherClass(d)) return false;
  const std::wstring device = VendorAndProduct(d);
  if (device.empty()) return true;
  for (const UsbDevice& other : devices)
    if (IsUsb(other) && VendorAndProduct(other) == device && SaysAnotherClass(other)) return false;
  return true;
}

}  // namespace

long UsbVendorId(const std::wstring& hardwareId) {
  const std::wstring up = Upper(hardwareId);
  if (up.rfind(L"USB\\", 0) != 0) return -1;
  const size_t at = up.find(L"VID_");
  if (at == std::wstring::npos || up.size() < at + 8) return -1;
  long id = 0;
  for (size_t i = at + 4; i < at + 8; ++i) {
    const wchar_t c = up[i];
    int digit;
    if (c >= L'0' && c <= L'9') digit = c - L'0';
    else if (c >= L'A' && c <= L'F') digit = c - L'A' + 10;
    else return -1;
    id = id * 16 + digit;
  }
  return id;
}

UsbFinding JudgeUsbDevices(const std::vector<UsbDevice>& devices) {
  bool adbBroken = false, adb = false, fastboot = false, phone = false;
  for (const UsbDevice& d : devices) {
    if (!IsUsb(d)) continue;
    if (IsAdbInterface(d)) (d.problem != 0 ? adbBroken : adb) = true;
    fastboot |= IsFastbootInterface(d);
    phone |= IsMtpOrPtp(d) || IsPhoneMakersDevice(d, devices);
  }
  // what the user must do first wins: a driver before a replug, a phone's
  // mode before its settings
  if (adbBroken) return UsbFinding::AdbInterfaceWithoutDriver;
  if (adb) return UsbFinding::AdbInterfaceNotListed;
  if (fastboot) return UsbFinding::Fastboot;
  if (phone) return UsbFinding::PhoneWithoutDebugging;
  return UsbFinding::NothingOfAPhone;
}

const wchar_t* UsbFindingSentence(UsbFinding finding) {
  switch (finding) {
    case UsbFinding::AdbInterfaceWithoutDriver:
      return L"未检测到手机：手机的 USB 驱动没有装好，请安装手机厂商的驱动（Pixel、Nexus 用 Google USB 驱动）";
    case UsbFinding::AdbInterfaceNotListed:
      return L"未检测到手机：电脑看到了手机的调试接口，请重新插拔，在手机上允许调试，或关闭再打开 USB 调试";
    case UsbFinding::Fastboot:
      return L"手机处于 fastboot（引导程序）模式：请重新启动手机，进入安卓系统后再读取";
    case UsbFinding::PhoneWithoutDebugging:
      return L"未检测到手机：USB 调试未打开，或 USB 用途为“仅充电”，请打开 USB 调试并选“文件传输”";
    case UsbFinding::NothingOfAPhone:
      break;
  }
  return L"未检测到手机：电脑没有看到手机设备，数据线可能只能充电，请换一根数据线或换一个 USB 接口";
}
