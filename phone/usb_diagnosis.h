// Why the bridge lists no phone, judged from the USB devices that Windows has
// present: a phone whose driver is missing, one in fastboot mode, one with USB
// debugging off, or no phone at all; and the status line's sentence for each.
#pragma once

#include <string>
#include <vector>

// One device as Windows lists it: its hardware IDs and compatible IDs (e.g.
// "USB\VID_18D1&PID_4EE7&MI_01" and "USB\Class_ff&SubClass_42&Prot_01") and
// its problem code (0: none, e.g. 28 for a driver that is not installed).
struct UsbDevice {
  std::vector<std::wstring> hardwareIds;
  std::vector<std::wstring> compatibleIds;
  unsigned long problem = 0;
};

enum class UsbFinding {
  AdbInterfaceWithoutDriver,  // the phone's debugging interface, its driver missing or failed
  AdbInterfaceNotListed,      // the debugging interface with its driver, yet no phone listed
  Fastboot,                   // the phone's fastboot interface: it is in the bootloader
  PhoneWithoutDebugging,      // a phone, but no debugging interface: debugging off, or charge only
  NothingOfAPhone,            // nothing that looks like a phone
};

UsbFinding JudgeUsbDevices(const std::vector<UsbDevice>& devices);

// The status line's sentence for a finding.
const wchar_t* UsbFindingSentence(UsbFinding finding);

// The USB vendor ID in a hardware ID ("USB\VID_18D1&PID_4EE7" gives 0x18D1);
// -1 when it names none.
long UsbVendorId(const std::wstring& hardwareId);

// Whether phones of this vendor are Android phones (phone/phone_usb_vendors.cpp).
bool IsPhoneMakerVendor(long vendorId);
