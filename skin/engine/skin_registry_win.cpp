/*
 * Ties window handles to registry records through an index kept as a window property.
 * UnregisterWindow keeps the indices in step with the list, and RegisteredRecord checks them on
 * each lookup. CallOldProc is the way messages reach the procedure a window had before.
 */
#include "skin/engine/skin_registry_win.h"

#include "skin/engine/old_procs_win.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/window_props_win.h"

SkinWindow* RegisteredRecord(HWND window) {
  SkinWindow* record = EntryAt(ReadIntProp(window, prop::kDuiIndex));
  // an index that names another window's entry is no index of this window
  return record && record->hwnd == window ? record : nullptr;
}

// Removing the first of three windows moves the others to 1 and 2, so their properties are
// rewritten. The removed window keeps its old index, which the handle comparison in
// RegisteredRecord then rejects.
void UnregisterWindow(HWND window) {
  RemoveWindowEntry(window);
  for (int i = 1; i <= skinnedWindowCount(); ++i) {
    WriteProp(skinnedWindows[i - 1].hwnd, prop::kDuiIndex, i);
  }
}

int ChangeStyle(HWND window, LONG clearBits, LONG setBits) {
  const LONG old = GetWindowLongW(window, GWL_STYLE);
  // A bit in both masks ends up set, because setting comes last.
  const LONG style = (old & ~clearBits) | setBits;
  if (style == old) return 0;
  SetWindowLongW(window, GWL_STYLE, style);
  return 1;
}

SIZE WindowSize(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return {r.right - r.left, r.bottom - r.top};
}

void MakeChildPage(HWND window, HWND page) {
  if (GetParent(page) == window) return;
  SetParent(page, window);
  // SetParent does not change these styles, and WS_POPUP and WS_CHILD exclude each other, so they
  // are exchanged here.
  ChangeStyle(page, static_cast<LONG>(WS_POPUP), WS_CHILD);
  ChangeStyle(page, WS_CAPTION, 0);
}

LRESULT CallOldProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC old = OldProcOf(window);
  const LRESULT result =
      old ? CallWindowProcW(old, window, message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
  // The last message of a window; its table entry goes after the call, so messages sent meanwhile
  // still find it.
  if (message == WM_NCDESTROY) ForgetOldProc(window);
  return result;
}

void UpdateMaximizeButtons(HWND window, int maximized, bool maximizedGiven) {
  if (ReadIntProp(window, prop::kMaximizeBox) != 1) return;
  SkinWindow* record = RegisteredRecord(window);
  if (!record) return;
  if (!maximizedGiven) maximized = IsZoomed(window) ? 1 : 0;
  SetMaximizeButtons(*record, maximized == 1);
  WriteProp(window, prop::kMaximize, maximized == 1 ? 1 : 0);
}

int SkinEngine::AddItem(SkinWindow* record, int kind, int id, int x, int y, int width, int height,
                        const std::wstring& text, HICON icon, int /*spare*/) {
  if (!record) return 0;
  return AppendItem(*record, static_cast<SkinItemKind>(kind), static_cast<SkinButtonId>(id), x, y,
                    width, height, text, icon);
}
