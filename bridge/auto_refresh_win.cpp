// The automatic refresh: a worker that captures the screen, waits 3000 ms, and
// captures again until it is switched off or the program ends.
#include <windows.h>

#include <mutex>

#include "app/main_window_win.h"
#include "bridge/command_runner_win.h"
#include "bridge/device_events_win.h"
#include "bridge/runner_gate_win.h"
#include "bridge/screen_capture_win.h"

namespace {

constexpr DWORD kRefreshPauseMs = 3000;

// stopRequested and the worker's handle change together under the lock, so a
// switch-on never misses a worker that is just ending, and never starts a
// second one beside a worker that goes on.
std::mutex lock;
LONG stopRequested = 0;
HANDLE worker = nullptr;          // the last worker started (it may have ended)
bool workerLeaving = true;        // that worker has decided to end (or there is none)
HANDLE stopEvent = nullptr;       // set with stopRequested: ends the worker's pause at once

bool KeepRunning() {
  std::lock_guard<std::mutex> guard(lock);
  const bool goOn = stopRequested == 0 && !Quitting();
  if (!goOn) workerLeaving = true;
  return goOn;
}

// The pause between two captures; a switch-off or the program's end cuts it short.
void Pause() {
  HANDLE events[2] = {QuittingEvent(), stopEvent};
  WaitForMultipleObjects(stopEvent ? 2 : 1, events, FALSE, kRefreshPauseMs);
}

}  // namespace

DWORD WINAPI AutoRefreshWorker(LPVOID) {
  while (KeepRunning()) {
    CaptureScreen();
    if (KeepRunning()) Pause();
  }
  return 0;
}

void OnAutoRefreshSelected() {
  HMENU menu = mainForm.自动更新截图;
  const bool checked = GetMenuState(menu, kAutoRefreshItem, MF_BYCOMMAND) & MF_CHECKED;
  std::lock_guard<std::mutex> guard(lock);
  if (!stopEvent) stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (checked) {
    stopRequested = 1;
    if (stopEvent) SetEvent(stopEvent);
    CheckMenuItem(menu, kAutoRefreshItem, MF_BYCOMMAND | MF_UNCHECKED);
    return;
  }
  if (Quitting()) return;
  CheckMenuItem(menu, kAutoRefreshItem, MF_BYCOMMAND | MF_CHECKED);
  stopRequested = 0;
  if (stopEvent) ResetEvent(stopEvent);
  // a worker that was asked to stop but still finishes its capture simply goes
  // on; one that has already decided to end is replaced
  if (!workerLeaving) return;
  if (worker) CloseHandle(worker);
  worker = CreateThread(nullptr, 0, AutoRefreshWorker, nullptr, 0, nullptr);
  workerLeaving = worker == nullptr;
  if (!worker) CheckMenuItem(menu, kAutoRefreshItem, MF_BYCOMMAND | MF_UNCHECKED);
}

bool StopAutoRefresh(DWORD timeoutMs) {
  HANDLE running = nullptr;
  {
    std::lock_guard<std::mutex> guard(lock);
    stopRequested = 1;
    if (stopEvent) SetEvent(stopEvent);
    running = worker;
    worker = nullptr;
  }
  if (!running) return true;
  // The worker may be inside a message that it sends to this thread's windows
  // (drawing on the panel, its completion): those are served while waiting.
  const DWORD start = GetTickCount();
  bool ended = false;
  for (;;) {
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= timeoutMs) break;
    const DWORD woke = MsgWaitForMultipleObjects(1, &running, FALSE, timeoutMs - elapsed, QS_SENDMESSAGE);
    if (woke == WAIT_OBJECT_0) {
      ended = true;
      break;
    }
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  CloseHandle(running);
  return ended;
}

void OnMainWindowClosing() {
  BeginQuitting();
  StopAutoRefresh(5000);
}
