#include "bootloader/bootloader_address.h"

namespace {

// blanks of any script (the ideographic space of a Chinese input method among
// them), which no host name holds
bool IsBlank(wchar_t c) {
  return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f' || c == 0x00A0 ||
         c == 0x1680 || (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool IsControl(wchar_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

std::wstring Trimmed(const std::wstring& text) {
  size_t first = 0, last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// 1-65535 in at most five digits
std::optional<int> Port(const std::wstring& text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  int port = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return std::nullopt;
    port = port * 10 + (c - L'0');
  }
  if (port < 1 || port > 65535) return std::nullopt;
  return port;
}

bool IsHost(const std::wstring& host) {
  // (a name has at most 253 characters)
  if (host.empty() || host.size() > 253) return false;
  for (wchar_t c : host)
    if (IsBlank(c) || IsControl(c) || c == L'[' || c == L']' || c == L'/') return false;
  return true;
}

}  // namespace

bool LooksLikeBootloaderAddress(const std::wstring& typed) {
  const std::wstring text = Trimmed(typed);
  if (text.size() < 4 || text[3] != L':') return false;
  for (size_t i = 0; i < 3; ++i)
    if ((text[i] | 0x20) != L"tcp"[i]) return false;
  return true;
}

std::optional<BootloaderAddress> BootloaderAddressFromText(const std::wstring& typed) {
  if (!LooksLikeBootloaderAddress(typed)) return std::nullopt;
  const std::wstring text = Trimmed(typed);
  std::wstring rest = text.substr(4);

  BootloaderAddress address;
  std::wstring portText;
  bool hasPort = false;
  if (!rest.empty() && rest[0] == L'[') {
    const size_t close = rest.find(L']');
    if (close == std::wstring::npos) return std::nullopt;
    address.host = rest.substr(1, close - 1);
    if (address.host.find(L':') == std::wstring::npos) return std::nullopt;
    const std::wstring after = rest.substr(close + 1);
    if (!after.empty()) {
      if (after[0] != L':') return std::nullopt;
      hasPort = true;
      portText = after.substr(1);
    }
  } else {
    const size_t colon = rest.find(L':');
    address.host = rest.substr(0, colon);
    if (colon != std::wstring::npos) {
      hasPort = true;
      portText = rest.substr(colon + 1);
    }
  }
  if (!IsHost(address.host)) return std::nullopt;
  if (hasPort) {
    const std::optional<int> port = Port(portText);
    if (!port) return std::nullopt;
    address.port = *port;
  }
  return address;
}

std::wstring BootloaderAddressText(const BootloaderAddress& address) {
  const bool v6 = address.host.find(L':') != std::wstring::npos;
  return L"tcp:" + (v6 ? L"[" + address.host + L"]" : address.host) + L":" + std::to_wstring(address.port);
}
