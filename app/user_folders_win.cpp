/*
 * Finds folder paths in a form that a file name can be appended to directly.
 */
#include "app/user_folders_win.h"

#include <windows.h>
#include <shlobj.h>

namespace {

std::wstring WithBackslash(std::wstring folder) {
  if (folder.empty() || folder.back() != L'\\') folder += L'\\';
  return folder;
}

}  // namespace

std::wstring DesktopFolder() {
  wchar_t path[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, path);
  return WithBackslash(path);
}

std::wstring ProgramFolder() {
  std::wstring path(32768, L'\0');
  const DWORD n = GetModuleFileNameW(nullptr, &path[0], DWORD(path.size()));
  path.resize(n);
  const size_t slash = path.find_last_of(L"\\/");
  return WithBackslash(slash == std::wstring::npos ? L"." : path.substr(0, slash));
}
