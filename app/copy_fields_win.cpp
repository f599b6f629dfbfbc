// Copying what was read: the eight fields onto the clipboard as Unicode text.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/bootloader_win.h"
#include "app/copy_fields_win.h"
#include "app/device_handlers_win.h"
#include "app/form_controls_win.h"
#include "app/main_window_win.h"

bool PutTextOnClipboard(HWND owner, const std::wstring& text) {
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!memory) return false;
  void* target = GlobalLock(memory);
  if (!target) {
    GlobalFree(memory);
    return false;
  }
  std::memcpy(target, text.c_str(), bytes);
  GlobalUnlock(memory);
  if (!OpenClipboard(owner)) {
    GlobalFree(memory);
    return false;
  }
  EmptyClipboard();
  // once taken, the memory belongs to the clipboard
  const bool taken = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  if (!taken) GlobalFree(memory);
  return taken;
}

void OnCopyAllFields() {
  std::vector<std::wstring> captions, values;
  for (int id = kCaptionModel; id <= kCaptionRadio; ++id) captions.push_back(GetControlText(FormControl(ControlId(id))));
  for (int id = kValueModel; id <= kValueRadio; ++id) values.push_back(GetControlText(FormControl(ControlId(id))));
  PutTextOnClipboard(mainForm.window, FieldsAsText(captions, values));
}

void OnFieldsContextMenu(int x, int y) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  AppendMenuW(menu, MF_STRING, kCopyAllItem, kCopyAllItemText);
  AppendMenuW(menu, MF_STRING, kMoreFactsItem, kMoreFactsItemText);
  AppendMenuW(menu, MF_STRING, kSaveReportItem, kSaveReportItemText);
  // (a phone read in its bootloader can be started into Android from here)
  if (LastReadWasBootloader()) AppendMenuW(menu, MF_STRING, kRebootToSystemItem, kRebootToSystemItemText);
  const UINT picked =
      UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, x, y, 0, mainForm.window, nullptr));
  DestroyMenu(menu);
  if (picked == kCopyAllItem) OnCopyAllFields();
  if (picked == kMoreFactsItem) OnMoreFactsSelected();
  if (picked == kSaveReportItem) OnSaveReportSelected();
  if (picked == kRebootToSystemItem) OnRebootToSystemSelected();
}
