// The USB IDs and the diagnosis: any devices (lines "H ID", "C ID" and "P N":
// a hardware ID, a compatible ID, a problem code; a blank line starts the next
// device) give one finding with its sentence, and a vendor ID is -1 or 16 bits.
#include "phone/usb_diagnosis.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::wstring text = CommandText(data, size);
  std::vector<UsbDevice> devices(1);
  size_t begin = 0;
  while (begin <= text.size()) {
    size_t end = text.find(L'\n', begin);
    if (end == std::wstring::npos) end = text.size();
    const std::wstring line = text.substr(begin, end - begin);
    begin = end + 1;
    if (line.empty()) {
      devices.emplace_back();
      continue;
    }
    const std::wstring value = line.size() > 2 ? line.substr(2) : L"";
    if (line[0] == L'H') devices.back().hardwareIds.push_back(value);
    if (line[0] == L'C') devices.back().compatibleIds.push_back(value);
    if (line[0] == L'P') devices.back().problem = value.empty() ? 0 : static_cast<unsigned long>(value[0]);
    const long vendor = UsbVendorId(value);
    Check(vendor >= -1 && vendor <= 0xFFFF, "a vendor ID has 16 bits");
  }
  const UsbFinding finding = JudgeUsbDevices(devices);
  Check(UsbFindingSentence(finding) != nullptr && *UsbFindingSentence(finding), "a sentence for each finding");
  return 0;
}
