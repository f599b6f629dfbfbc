#include "commands/child_environment.h"

#include <vector>

namespace {

const wchar_t kSerialName[] = L"ANDROID_SERIAL";

wchar_t AsciiUpper(wchar_t c) { return c >= L'a' && c <= L'z' ? wchar_t(c - L'a' + L'A') : c; }

// The name of an entry: up to its first "=" after the first character (an
// entry that begins with "=" is a drive's folder, named by what follows).
std::wstring NameOf(const std::wstring& entry) {
  const size_t eq = entry.find(L'=', 1);
  return entry.substr(0, eq == std::wstring::npos ? entry.size() : eq);
}

// Windows orders the block by name, ignoring case.
int CompareNames(const std::wstring& a, const std::wstring& b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const wchar_t x = AsciiUpper(a[i]), y = AsciiUpper(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

std::wstring EnvironmentForPhone(const wchar_t* block, const std::wstring& serial) {
  std::vector<std::wstring> entries;
  for (const wchar_t* p = block; p && *p;) {
    std::wstring entry(p);
    p += entry.size() + 1;
    if (CompareNames(NameOf(entry), kSerialName) != 0) entries.push_back(std::move(entry));
  }
  const std::wstring value = serial.substr(0, serial.find(L'\0'));
  if (!value.empty()) {
    size_t at = 0;
    while (at < entries.size() &&
           (entries[at][0] == L'=' || CompareNames(NameOf(entries[at]), kSerialName) < 0))
      ++at;
    entries.insert(entries.begin() + std::ptrdiff_t(at), std::wstring(kSerialName) + L"=" + value);
  }
  std::wstring result;
  for (const std::wstring& entry : entries) {
    result += entry;
    result += L'\0';
  }
  // (an empty block is two zeros: CreateProcessW reads up to the pair)
  if (entries.empty()) result += L'\0';
  result += L'\0';
  return result;
}
