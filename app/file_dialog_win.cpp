#include "app/file_dialog_win.h"

#include <commdlg.h>

#include <vector>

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
