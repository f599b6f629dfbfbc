#include "app/phone_plug_win.h"

#include "app/auto_read_win.h"
#include "app/chosen_phone_win.h"
#include "app/main_window_win.h"
#include "app/skin_setup_win.h"
#include "app/unplugged_phone.h"
#include "commands/quitting_win.h"
#include "commands/runner_gate_win.h"
#include "screen/auto_refresh_win.h"

void OnPhoneInterfaceArrived(const std::wstring& path) {
  if (Quitting()) return;
  ResumeAutoRefresh();
  BeginArrivalWait(path);
}

void OnPhoneInterfaceRemoved(const std::wstring& path) {
  if (Quitting()) return;
  const std::wstring chosen = ChosenPhone();
  NotePhoneRemoved(path, chosen);
  if (!RemovalIsOfPhone(path, chosen)) return;
  const bool working = ChosenPhoneWorkRuns();
  const bool refreshing = AutoRefreshOn();
  if (!working && !refreshing) return;
  if (refreshing) PauseAutoRefresh();
  if (working) AbandonHeldWork();
  // (a read that began with no phone chosen has none yet: the path may name it)
  const std::wstring serial = chosen.empty() ? UsbSerialFromInterfacePath(path) : chosen;
  SetMainStatusText(mainForm.window, UnpluggedText(serial).c_str());
}
