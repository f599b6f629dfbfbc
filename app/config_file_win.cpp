#include "app/config_file_win.h"

#include <windows.h>

#include <vector>

#include "app/user_folders_win.h"
#include "common/scoped_win.h"

std::wstring ConfigPath() { return ProgramFolder() + L"config.ini"; }

void WriteConfigValue(const wchar_t* section, const wchar_t* key, const std::wstring& value) {
  const std::wstring path = ConfigPath();
  {
    ScopedHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) {
      const unsigned char bom[2] = {0xFF, 0xFE};
      DWORD written = 0;
      WriteFile(file.get(), bom, 2, &written, nullptr);
    }
  }
  WritePrivateProfileStringW(section, key, value.c_str(), path.c_str());
}

void RemoveConfigValue(const wchar_t* section, const wchar_t* key) {
  WritePrivateProfileStringW(section, key, nullptr, ConfigPath().c_str());
}

std::wstring ReadConfigValue(const wchar_t* section, const wchar_t* key, const wchar_t* fallback) {
  std::vector<wchar_t> value(10240, L'\0');
  GetPrivateProfileStringW(section, key, fallback, value.data(), DWORD(value.size()), ConfigPath().c_str());
  return value.data();
}
