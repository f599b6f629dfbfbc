// The hidden menu's "自动刷新" item, and the window's end, which stops the
// automatic refresh.
#include "app/device_handlers_win.h"
#include "app/main_window_win.h"
#include "commands/command_job_win.h"
#include "commands/quitting_win.h"
#include "screen/auto_refresh_win.h"

void OnAutoRefreshSelected() {
  HMENU menu = mainForm.自动更新截图;
  const bool checked = GetMenuState(menu, kAutoRefreshItem, MF_BYCOMMAND) & MF_CHECKED;
  if (checked) {
    SwitchAutoRefreshOff();
    CheckMenuItem(menu, kAutoRefreshItem, MF_BYCOMMAND | MF_UNCHECKED);
    return;
  }
  if (SwitchAutoRefreshOn(CaptureScreen)) CheckMenuItem(menu, kAutoRefreshItem, MF_BYCOMMAND | MF_CHECKED);
}

void OnMainWindowClosing() {
  BeginQuitting();
  // every command still running, and the bridge's server that one started
  EndEveryCommand();
  // A worker that has not ended by now may still be using the capture's state,
  // which the program's end frees: the program ends here, freeing nothing.
  if (!StopAutoRefresh(5000)) TerminateProcess(GetCurrentProcess(), 0);
}
