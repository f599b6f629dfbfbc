#include "app/choice_menu_win.h"

#include <windows.h>

#include "app/main_window_win.h"

std::optional<size_t> PickBelowReadButton(const std::vector<std::wstring>& items) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return std::nullopt;
  for (size_t i = 0; i < items.size(); ++i) AppendMenuW(menu, MF_STRING, UINT_PTR(i + 1), items[i].c_str());
  RECT button;
  GetWindowRect(mainForm.按钮_读取信息, &button);
  const UINT picked = UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN |
                                                    TPM_RIGHTBUTTON,
                                          button.left, button.bottom, 0, mainForm.window, nullptr));
  DestroyMenu(menu);
  if (picked < 1 || picked > items.size()) return std::nullopt;
  return picked - 1;
}
