// The device list (`adb devices -l`): each phone has a serial without blanks
// and a state; its menu text names it.
#include "phone/device_list.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::wstring output = CommandText(data, size);
  for (const AttachedPhone& phone : ParseDeviceList(output)) {
    Check(!phone.serial.empty() && !phone.state.empty(), "a serial and a state");
    Check(phone.serial.find_first_of(L" \t\r\n") == std::wstring::npos, "a serial without blanks");
    Check(PhoneMenuText(phone).find(phone.serial) != std::wstring::npos, "the menu names the serial");
  }
  (void)MenuModelFromAnswer(output);
  (void)SaysMoreThanOnePhone(output);
  (void)SaysPhoneNotFound(output, L"emulator-5554");
  return 0;
}
