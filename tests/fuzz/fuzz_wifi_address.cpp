// The Wi-Fi address readers: what they take from any text is a dotted IPv4
// address (with a port, for a typed one) made of digits, dots and one colon
// only, so nothing of it reaches cmd.exe as a command.
#include "phone/wireless_phone.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// four numbers 0-255 apart by dots, then (with a port) a colon and 1-65535
bool IsAddress(const std::wstring& text, bool withPort) {
  size_t at = 0;
  auto number = [&](unsigned long low, unsigned long high) {
    const size_t begin = at;
    unsigned long value = 0;
    while (at < text.size() && text[at] >= L'0' && text[at] <= L'9' && at - begin < 6)
      value = value * 10 + (text[at++] - L'0');
    return at > begin && value >= low && value <= high;
  };
  for (int part = 0; part < 4; ++part) {
    if (part > 0 && (at >= text.size() || text[at++] != L'.')) return false;
    if (!number(0, 255)) return false;
  }
  if (withPort && (at >= text.size() || text[at++] != L':' || !number(1, 65535))) return false;
  return at == text.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::wstring text = CommandText(data, size);
  const std::wstring wifi = WifiAddressFromOutput(text);
  if (!wifi.empty()) Check(IsAddress(wifi, false), "a phone's Wi-Fi address is a dotted IPv4 address");
  const std::wstring typed = PhoneAddressFromText(text);
  if (!typed.empty()) {
    Check(IsAddress(typed, true), "a typed address is IPv4:port");
    Check(ConnectCommand(typed) == L"adb connect " + typed, "the command line is the address's own");
  }
  (void)JudgeConnect(text);
  (void)SaysToolMissing(text);
  (void)SwitchFailedSentence(text);
  return 0;
}
