#include "skin/resources/ansi_text_win.h"

#include <windows.h>

std::wstring ToWide(const std::string& ansi) {
  // first the length with the terminating NUL, then the characters themselves
  const int count = MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, nullptr, 0);
  if (count <= 0) return std::wstring();
  std::wstring wide(size_t(count), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, &wide[0], count);
  wide.resize(size_t(count) - 1);
  return wide;
}
