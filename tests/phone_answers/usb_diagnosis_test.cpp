// Why no phone is listed, from the USB devices Windows has present. The IDs
// have the forms of Microsoft's "Standard USB Identifiers" (a device's
// USB\VID_v&PID_p&REV_r, an interface's ...&MI_z, its class as
// USB\Class_cc&SubClass_ss&Prot_pp); the vendors are those of Android's OEM
// USB driver page (Google 18D1, Samsung 04E8) and Xiaomi's 2717.
#include <gtest/gtest.h>

#include "phone/usb_diagnosis.h"

namespace {

UsbDevice Device(std::vector<std::wstring> hardware, std::vector<std::wstring> compatible, unsigned long problem = 0) {
  return UsbDevice{std::move(hardware), std::move(compatible), problem};
}

// a Pixel's debugging interface (interface 1 of its composite device)
UsbDevice PixelAdb(unsigned long problem) {
  return Device({L"USB\\VID_18D1&PID_4EE7&REV_0440&MI_01", L"USB\\VID_18D1&PID_4EE7&MI_01"},
                {L"USB\\Class_ff&SubClass_42&Prot_01", L"USB\\Class_ff&SubClass_42", L"USB\\Class_ff"}, problem);
}
UsbDevice PixelFastboot() {
  return Device({L"USB\\VID_18D1&PID_4EE0&REV_0100", L"USB\\VID_18D1&PID_4EE0"},
                {L"USB\\Class_ff&SubClass_42&Prot_03", L"USB\\Class_ff&SubClass_42", L"USB\\Class_ff"});
}
// a Samsung phone sharing its files: the MTP interface
UsbDevice SamsungMtp() {
  return Device({L"USB\\VID_04E8&PID_6860&REV_0400&MI_00", L"USB\\VID_04E8&PID_6860&MI_00"},
                {L"USB\\Class_06&SubClass_01&Prot_01", L"USB\\Class_06&SubClass_01", L"USB\\Class_06"});
}
// a Xiaomi phone set to charge only: one device of its maker, no interface of note
UsbDevice XiaomiChargeOnly() {
  return Device({L"USB\\VID_2717&PID_FF40&REV_0223", L"USB\\VID_2717&PID_FF40"},
                {L"USB\\DevClass_00&SubClass_00&Prot_00", L"USB\\DevClass_00&SubClass_00", L"USB\\DevClass_00",
                 L"USB\\COMPOSITE"});
}
// what every computer has
UsbDevice RootHub() { return Device({L"USB\\ROOT_HUB30&VID8086&PID9D2F&REV0021", L"USB\\ROOT_HUB30"}, {}); }
UsbDevice Mouse() {
  return Device({L"USB\\VID_046D&PID_C077&REV_7200", L"USB\\VID_046D&PID_C077"},
                {L"USB\\Class_03&SubClass_01&Prot_02", L"USB\\Class_03&SubClass_01", L"USB\\Class_03"});
}
// a keyboard of a maker that also makes phones is no phone
UsbDevice SamsungKeyboard() {
  return Device({L"USB\\VID_04E8&PID_7021&REV_0100", L"USB\\VID_04E8&PID_7021"},
                {L"USB\\Class_03&SubClass_01&Prot_01", L"USB\\Class_03&SubClass_01", L"USB\\Class_03"});
}

// Devices of phone makers that are no phones: each node of the device says its
// class (one node for a simple device; the composite parent, USB\COMPOSITE,
// and one node an interface for the rest).
UsbDevice Node(const std::wstring& vidPid, const std::wstring& interfaceClass, bool composite = false) {
  if (composite)
    return Device({L"USB\\" + vidPid + L"&REV_0100", L"USB\\" + vidPid},
                  {L"USB\\DevClass_00&SubClass_00&Prot_00", L"USB\\DevClass_00&SubClass_00", L"USB\\DevClass_00",
                   L"USB\\COMPOSITE"});
  const std::wstring cls = L"USB\\Class_" + interfaceClass;
  return Device({L"USB\\" + vidPid + L"&REV_0100&MI_00", L"USB\\" + vidPid + L"&MI_00"},
                {cls, cls.substr(0, cls.rfind(L'&')), cls.substr(0, cls.find(L'&'))});
}
const std::vector<UsbDevice> kSamsungSsd = {
    Device({L"USB\\VID_04E8&PID_61F5&REV_0100", L"USB\\VID_04E8&PID_61F5"},
           {L"USB\\Class_08&SubClass_06&Prot_50", L"USB\\Class_08&SubClass_06", L"USB\\Class_08"})};
// a laptop's Bluetooth module: a composite parent whose interfaces say E0
const std::vector<UsbDevice> kMediaTekBluetooth = {Node(L"VID_0E8D&PID_0608", L"", true),
                                                   Node(L"VID_0E8D&PID_0608", L"E0&SubClass_01&Prot_01"),
                                                   Node(L"VID_0E8D&PID_0608", L"ff&SubClass_ff&Prot_ff")};
const std::vector<UsbDevice> kSamsungHeadphones = {Node(L"VID_04E8&PID_A04B", L"", true),
                                                   Node(L"VID_04E8&PID_A04B", L"01&SubClass_01&Prot_00"),
                                                   Node(L"VID_04E8&PID_A04B", L"01&SubClass_02&Prot_00")};
const std::vector<UsbDevice> kSamsungPrinter = {Node(L"VID_04E8&PID_3301", L"07&SubClass_01&Prot_02")};
const std::vector<UsbDevice> kXiaomiWebcam = {Node(L"VID_2717&PID_5013", L"", true),
                                              Node(L"VID_2717&PID_5013", L"0E&SubClass_01&Prot_00")};
// a phone sharing its connection (RNDIS, E0/01/03) with debugging off
const std::vector<UsbDevice> kSamsungTethering = {Node(L"VID_04E8&PID_6863", L"", true),
                                                  Node(L"VID_04E8&PID_6863", L"E0&SubClass_01&Prot_03"),
                                                  Node(L"VID_04E8&PID_6863", L"0A&SubClass_00&Prot_00")};

std::vector<UsbDevice> Joined(std::vector<std::vector<UsbDevice>> parts) {
  std::vector<UsbDevice> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A maker's device counts as a phone only when none of its nodes says another
// class: on a charge-only cable (nothing of the phone present) these computers
// have no phone, and the sentence says so instead of "debugging off".
TEST(UsbDiagnosis, AMakersDeviceOfAnotherClassIsNoPhone) {
  const struct {
    const char* what;
    std::vector<UsbDevice> devices;
    UsbFinding finding;
  } cases[] = {
      {"a maker's disk", kSamsungSsd, UsbFinding::NothingOfAPhone},
      {"a maker's Bluetooth module", kMediaTekBluetooth, UsbFinding::NothingOfAPhone},
      {"the parent of a device whose interface says another class", {kMediaTekBluetooth[0], kMediaTekBluetooth[1]},
       UsbFinding::NothingOfAPhone},
      {"a maker's headphones", kSamsungHeadphones, UsbFinding::NothingOfAPhone},
      {"a maker's printer", kSamsungPrinter, UsbFinding::NothingOfAPhone},
      {"a maker's webcam", kXiaomiWebcam, UsbFinding::NothingOfAPhone},
      {"all of them", Joined({kSamsungSsd, kMediaTekBluetooth, kSamsungHeadphones, kSamsungPrinter, kXiaomiWebcam}),
       UsbFinding::NothingOfAPhone},
      {"a phone sharing its connection", kSamsungTethering, UsbFinding::PhoneWithoutDebugging},
      {"a charge-only phone beside a maker's disk and Bluetooth",
       Joined({kSamsungSsd, kMediaTekBluetooth, {XiaomiChargeOnly()}}), UsbFinding::PhoneWithoutDebugging},
      {"file sharing beside a maker's disk", Joined({kSamsungSsd, {SamsungMtp()}}), UsbFinding::PhoneWithoutDebugging},
  };
  for (const auto& c : cases) EXPECT_EQ(JudgeUsbDevices(c.devices), c.finding) << c.what;
}

TEST(UsbDiagnosis, EachCaseFromTheDevicesPresent) {
  struct Case {
    const char* what;
    std::vector<UsbDevice> devices;
    UsbFinding finding;
  } cases[] = {
      {"debugging interface, no driver (28)", {RootHub(), PixelAdb(28), Mouse()}, UsbFinding::AdbInterfaceWithoutDriver},
      {"debugging interface, driver failed (10)", {PixelAdb(10)}, UsbFinding::AdbInterfaceWithoutDriver},
      {"debugging interface with its driver", {RootHub(), PixelAdb(0)}, UsbFinding::AdbInterfaceNotListed},
      {"debugging interface beside file sharing", {SamsungMtp(), PixelAdb(0)}, UsbFinding::AdbInterfaceNotListed},
      {"a driver is needed first", {PixelAdb(0), PixelAdb(28)}, UsbFinding::AdbInterfaceWithoutDriver},
      {"fastboot", {RootHub(), PixelFastboot()}, UsbFinding::Fastboot},
      {"fastboot even without its driver", {Device(PixelFastboot().hardwareIds, PixelFastboot().compatibleIds, 28)},
       UsbFinding::Fastboot},
      {"file sharing, no debugging", {RootHub(), SamsungMtp()}, UsbFinding::PhoneWithoutDebugging},
      {"charge only", {XiaomiChargeOnly(), Mouse()}, UsbFinding::PhoneWithoutDebugging},
      {"nothing at all", {}, UsbFinding::NothingOfAPhone},
      {"a hub and a mouse", {RootHub(), Mouse()}, UsbFinding::NothingOfAPhone},
      {"a phone maker's keyboard", {SamsungKeyboard()}, UsbFinding::NothingOfAPhone},
      // the same class words from another bus are no USB device
      {"not on USB", {Device({L"HID\\VID_18D1&PID_4EE7"}, {L"USB\\Class_ff&SubClass_42&Prot_01"}, 28)},
       UsbFinding::NothingOfAPhone},
      {"IDs in other letter case", {Device({L"usb\\vid_18d1&pid_4ee7&mi_01"}, {L"usb\\class_FF&subclass_42&prot_01"})},
       UsbFinding::AdbInterfaceNotListed},
  };
  for (const Case& c : cases) EXPECT_EQ(JudgeUsbDevices(c.devices), c.finding) << c.what;
}

TEST(UsbDiagnosis, EachFindingHasItsOwnSentence) {
  const UsbFinding all[] = {UsbFinding::AdbInterfaceWithoutDriver, UsbFinding::AdbInterfaceNotListed,
                            UsbFinding::Fastboot, UsbFinding::PhoneWithoutDebugging, UsbFinding::NothingOfAPhone};
  std::vector<std::wstring> seen;
  for (UsbFinding f : all) {
    const std::wstring sentence = UsbFindingSentence(f);
    ASSERT_FALSE(sentence.empty());
    for (const std::wstring& other : seen) EXPECT_NE(sentence, other);
    seen.push_back(sentence);
  }
  EXPECT_NE(std::wstring(UsbFindingSentence(UsbFinding::AdbInterfaceWithoutDriver)).find(L"Google USB 驱动"),
            std::wstring::npos);
  EXPECT_NE(std::wstring(UsbFindingSentence(UsbFinding::Fastboot)).find(L"fastboot"), std::wstring::npos);
}

TEST(UsbDiagnosis, VendorIdOfAHardwareId) {
  EXPECT_EQ(UsbVendorId(L"USB\\VID_18D1&PID_4EE7&REV_0440"), 0x18D1);
  EXPECT_EQ(UsbVendorId(L"usb\\vid_04e8&pid_6860"), 0x04E8);
  EXPECT_EQ(UsbVendorId(L"USB\\ROOT_HUB30&VID8086&PID9D2F"), -1);
  EXPECT_EQ(UsbVendorId(L"USB\\VID_18"), -1);
  EXPECT_EQ(UsbVendorId(L"USB\\VID_XY12&PID_0001"), -1);
  EXPECT_EQ(UsbVendorId(L"HID\\VID_18D1&PID_4EE7"), -1);
  EXPECT_TRUE(IsPhoneMakerVendor(0x18D1));
  EXPECT_FALSE(IsPhoneMakerVendor(0x046D));  // Logitech
  EXPECT_FALSE(IsPhoneMakerVendor(0x17EF));  // Lenovo: keyboards and docks as often as phones
}

}  // namespace
