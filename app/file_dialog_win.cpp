#include "app/file_dialog_win.h"

#include <commdlg.h>

#include <vector>

#include "app/main_window_layout.h"
#include "app/user_folders_win.h"

namespace {

std::wstring Ask(const FileDialogRequest& request, bool save) {
  std::vector<wchar_t> file(MAX_PATH * 4, L'\0');
  lstrcpynW(file.data(), request.fileName, MAX_PATH);
  const std::wstring folder = DesktopFolder();
  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = request.owner;
  dialog.lpstrFilter = request.filter;
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = DWORD(file.size());
  dialog.lpstrInitialDir = folder.c_str();
  dialog.lpstrTitle = request.title;
  dialog.lpstrDefExt = request.defaultExtension;
  dialog.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                 (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
  const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
  return chosen ? std::wstring(file.data()) : std::wstring();
}

}  // namespace

std::wstring AskForFileToOpen(const FileDialogRequest& request) { return Ask(request, false); }

std::wstring AskForFileToSave(const FileDialogRequest& request) { return Ask(request, true); }

void ShowSaveFailed(HWND owner, const wchar_t* lead, const std::string& why) {
  std::wstring text = lead;
  if (!why.empty()) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, why.data(), int(why.size()), nullptr, 0);
    std::wstring wide(size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, why.data(), int(why.size()), &wide[0], n);
    text += wide;
  }
  MessageBoxW(owner, text.c_str(), kNoticeTitle, MB_OK | MB_ICONERROR);
}
