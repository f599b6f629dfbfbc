#include "app/auto_read_win.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "app/arrival_wait.h"
#include "app/bootloader_win.h"
#include "app/chosen_phone_win.h"
#include "app/config_file_win.h"
#include "app/form_controls_win.h"
#include "app/main_window_win.h"
#include "app/pending_clicks_win.h"
#include "commands/command_runner_win.h"
#include "commands/quitting_win.h"
#include "commands/runner_gate_win.h"
#include "phone/device_list.h"

namespace {

const wchar_t kAutoReadSection[] = L"autoread";
const wchar_t kEnabledKey[] = L"enabled";

constexpr UINT kAskEveryMs = 500;
const wchar_t kListCommand[] = L"adb devices";
// The completion of the list: no field is judged from it.
constexpr int kArrivalListStep = 92;

// What this run chose (it holds also when config.ini cannot be written);
// until then config.ini tells.
std::optional<bool> chosenThisRun;

// The wait and what it knows of the phones (the window's thread alone).
ArrivalWait wait;
// The list is being asked: a tick dispatched meanwhile asks nothing more.
bool asking = false;

void EndWait() {
  wait.End();
  KillTimer(mainForm.window, kArrivalTimer);
}

}  // namespace

bool AutoReadOn() {
  if (chosenThisRun) return *chosenThisRun;
  return ReadConfigValue(kAutoReadSection, kEnabledKey, L"0") == L"1";
}

void OnAutoReadSelected() {
  const bool on = !AutoReadOn();
  chosenThisRun = on;
  WriteConfigValue(kAutoReadSection, kEnabledKey, on ? L"1" : L"0");
  // switched off, a wait that goes on reads nothing
  if (!on) EndWait();
}

void BeginArrivalWait(const std::wstring& path) {
  if (Quitting() || !AutoReadOn() || !wait.Begin(path)) return;
  if (!SetTimer(mainForm.window, kArrivalTimer, kAskEveryMs, nullptr)) wait.End();
}

void OnArrivalTimer() {
  if (asking) return;
  if (!wait.Waiting() || Quitting()) {
    EndWait();
    return;
  }
  // a read or a capture holds the runner: this tick asks nothing, the next
  // one may (a read that runs meanwhile keeps its phone off the wait)
  if (RunnerBusy()) return;
  asking = true;
  const bool ran = CommandRunner(kListCommand, L"", mainForm.编辑框_反馈, mainForm.标签反馈, kArrivalListStep);
  asking = false;
  if (!ran || Quitting()) return;
  const ArrivalWait::Next next = wait.OnList(ParseDeviceList(GetControlText(mainForm.编辑框_反馈)));
  // a phone that came in its bootloader is never listed by the bridge
  if (next != ArrivalWait::Next::Read && wait.LooksAtBootloaders()) {
    // (the look pumps the window's messages: a tick meanwhile asks nothing)
    asking = true;
    const std::vector<std::wstring> bootloaders = UsbBootloaderPaths();
    asking = false;
    // (switched off meanwhile: nothing is read)
    if (Quitting()) return;
    if (!AutoReadOn()) {
      EndWait();
      return;
    }
    const std::wstring bootloader = wait.NewBootloader(bootloaders);
    if (!bootloader.empty()) {
      KeepBootloaderForNextRead(bootloader);
      KeepClickForLater(PendingClick::Read);
      EndWait();
      return;
    }
  }
  switch (next) {
    case ArrivalWait::Next::Ask:
      return;
    case ArrivalWait::Next::Read:
      // The phone that came is read, whichever phone was chosen before (it may
      // still be on the cable); of several that came, the read asks which.
      if (wait.NewPhones().size() == 1) KeepPhoneForNextRead(wait.NewPhones().front());
      else ChoosePhone(L"");
      // the runner may be taken again by now: the read comes once it is free,
      // and a read clicked meanwhile is the same read
      KeepClickForLater(PendingClick::Read);
      break;
    case ArrivalWait::Next::GiveUp:
      break;
  }
  EndWait();
}

int ArrivalWaitsNow() { return wait.Waiting() ? 1 : 0; }

void NotePhoneRemoved(const std::wstring& path, const std::wstring& chosen) { wait.NoteRemoval(path, chosen); }

void NotePhoneRead(const std::wstring& serial) { wait.NoteRead(serial); }
