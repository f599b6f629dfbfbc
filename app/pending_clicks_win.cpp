#include "app/pending_clicks_win.h"

#include <atomic>

#include "app/main_window_win.h"
#include "commands/quitting_win.h"
#include "commands/runner_gate_win.h"
#include "phone/phone_query.h"

const wchar_t kReadWaitingText[] = L"等待读取...";
const wchar_t kRefreshWaitingText[] = L"等待刷新...";

namespace {

const wchar_t kRefreshButtonText[] = L"刷新屏幕";

std::atomic<bool> readKept{false};
std::atomic<bool> refreshKept{false};
KeptClickHandlers handlers;

// Any thread: the window's thread serves the kept clicks from its queue, never
// inside the code that frees the runner.
void ServeKeptClicksSoon() {
  if ((readKept || refreshKept) && mainForm.window) PostMessageW(mainForm.window, kPendingClicksMessage, 0, 0);
}

}  // namespace

void KeepClickForLater(PendingClick click) {
  if (Quitting()) return;
  if (click == PendingClick::Read) {
    readKept = true;
    SetWindowTextW(mainForm.按钮_读取信息, kReadWaitingText);
  } else {
    refreshKept = true;
    SetWindowTextW(mainForm.按钮_刷新屏幕, kRefreshWaitingText);
  }
  // (the runner may have become free since it refused the click)
  if (!RunnerBusy()) ServeKeptClicksSoon();
}

void RunPendingClicks() {
  if (Quitting()) return;
  const bool read = readKept.exchange(false);
  const bool refresh = refreshKept.exchange(false);
  if (refresh) SetWindowTextW(mainForm.按钮_刷新屏幕, kRefreshButtonText);
  // a read that captured the screen served the refresh too; one that did not
  // (it ended at the menu of phones, or was refused) leaves it to run now
  const bool captured = read && handlers.read();
  if (refresh && !captured && !Quitting()) handlers.refresh();
}

void WatchForPendingClicks(const KeptClickHandlers& kept) {
  handlers = kept;
  SetRunnerFreedHook(ServeKeptClicksSoon);
}
