/*
 * Keeps the chosen serial in this process's own environment, which is the only place it is stored,
 * so child processes started afterwards inherit it.
 */
#include "phone/phone_choice_win.h"

#include <windows.h>

namespace {

const wchar_t kSerialVariable[] = L"ANDROID_SERIAL";

}  // namespace

void ChoosePhone(const std::wstring& serial) {
  // A null value removes the variable, whereas an empty string would not.
  SetEnvironmentVariableW(kSerialVariable, serial.empty() ? nullptr : serial.c_str());
}

std::wstring ChosenPhone() {
  wchar_t value[256] = {};
  const DWORD n = GetEnvironmentVariableW(kSerialVariable, value, 256);
  // For a value that does not fit, the call returns the size it needs, at least 256 here; that
  // counts as no choice.
  return n > 0 && n < 256 ? std::wstring(value, n) : std::wstring();
}
