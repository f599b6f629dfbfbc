// The automatic refresh: a worker that captures the screen, waits 3000 ms, and
// captures again until it is switched off.
#include <windows.h>

#include <mutex>

#include "app/main_window_win.h"
#include "bridge/command_runner_win.h"
#include "bridge/device_events_win.h"
#include "bridge/screen_capture_win.h"

namespace {

constexpr int kRefreshPauseMs = 3000;

// stopRequested and workerRunning change together under the lock, so a
// switch-on never misses a worker that is just ending, and never starts a
// second one beside a worker that goes on.
std::mutex lock;
LONG stopRequested = 0;
bool workerRunning = false;

bool KeepRunning() {
  std::lock_guard<std::mutex> guard(lock);
  const bool goOn = stopRequested == 0;
  if (!goOn) workerRunning = false;
  return goOn;
}

}  // namespace

DWORD WINAPI AutoRefreshWorker(LPVOID) {
  while (KeepRunning()) {
    CaptureScreen();
    WaitPumping(kRefreshPauseMs);
  }
  return 0;
}

void OnAutoRefreshSelected() {
  HMENU menu = mainForm.自动更新截图;
  const bool checked = GetMenuState(menu, kAutoRefreshItem, MF_BYCOMMAND) & MF_CHECKED;
  std::lock_guard<std::mutex> guard(lock);
  if (checked) {
    stopRequested = 1;
    CheckMenuItem(menu, kAutoRefreshItem, MF_BYCOMMAND | MF_UNCHECKED);
  } else {
    CheckMenuItem(menu, kAutoRefreshItem, MF_BYCOMMAND | MF_CHECKED);
    stopRequested = 0;
    if (!workerRunning) {
      HANDLE thread = CreateThread(nullptr, 0, AutoRefreshWorker, nullptr, 0, nullptr);
      if (thread) {
        workerRunning = true;
        CloseHandle(thread);
      }
    }
  }
}

bool AutoRefreshRunning() {
  std::lock_guard<std::mutex> guard(lock);
  return workerRunning;
}
