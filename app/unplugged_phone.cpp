#include "app/unplugged_phone.h"

#include <vector>

namespace {

wchar_t Lower(wchar_t c) { return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c; }

}  // namespace

bool SameLetters(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

namespace {

bool StartsWithLetters(const std::wstring& text, const std::wstring& start) {
  return text.size() >= start.size() && SameLetters(text.substr(0, start.size()), start);
}

bool HoldsLetters(const std::wstring& text, const std::wstring& part) {
  for (size_t i = 0; i + part.size() <= text.size(); ++i)
    if (SameLetters(text.substr(i, part.size()), part)) return true;
  return false;
}

std::vector<std::wstring> Parts(const std::wstring& path) {
  std::vector<std::wstring> parts;
  size_t begin = 0;
  for (;;) {
    const size_t hash = path.find(L'#', begin);
    parts.push_back(path.substr(begin, hash == std::wstring::npos ? std::wstring::npos : hash - begin));
    if (hash == std::wstring::npos) return parts;
    begin = hash + 1;
  }
}

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool IsHostCharacter(wchar_t c) {
  return IsDigit(c) || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'.' || c == L'-';
}

bool IsAddress(const std::wstring& serial) {
  const size_t colon = serial.rfind(L':');
  if (colon == std::wstring::npos || colon == 0 || colon + 1 == serial.size() || serial.size() - colon - 1 > 5)
    return false;
  for (size_t i = 0; i < serial.size(); ++i)
    if (i < colon ? !IsHostCharacter(serial[i]) : i > colon && !IsDigit(serial[i])) return false;
  return true;
}

}  // namespace

std::wstring UsbSerialFromInterfacePath(const std::wstring& path) {
  // \\?\USB # VID_xxxx&PID_xxxx[&MI_nn] # serial or instance # {class}[\reference]
  const std::vector<std::wstring> parts = Parts(path);
  if (parts.size() < 4 || !SameLetters(parts[0], L"\\\\?\\USB") || !StartsWithLetters(parts[1], L"VID_") ||
      HoldsLetters(parts[1], L"&MI_"))
    return L"";
  const std::wstring& serial = parts[2];
  if (serial.empty() || serial.find(L'&') != std::wstring::npos) return L"";
  for (wchar_t c : serial)
    if (c <= L' ' || c == 0x7f) return L"";
  return serial;
}

bool IsPhoneOverWifi(const std::wstring& serial) {
  return IsAddress(serial) || serial.find(L"._adb-tls-connect._tcp") != std::wstring::npos ||
         serial.find(L"._adb._tcp") != std::wstring::npos;
}

bool RemovalIsOfPhone(const std::wstring& path, const std::wstring& chosen) {
  if (IsPhoneOverWifi(chosen)) return false;
  const std::wstring serial = UsbSerialFromInterfacePath(path);
  return serial.empty() || chosen.empty() || SameLetters(serial, chosen);
}

std::wstring UnpluggedText(const std::wstring& serial) {
  return serial.empty() ? L"手机已拔出" : L"手机 " + serial + L" 已拔出";
}
