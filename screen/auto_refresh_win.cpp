#include "screen/auto_refresh_win.h"

#include <atomic>
#include <mutex>

#include "commands/quitting_win.h"
#include "screen/refresh_loop.h"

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
HANDLE resumeEvent = nullptr;     // set unless the refresh waits for a phone to come back
std::atomic<int> liveWorkers{0};

bool KeepRunning() {
  std::lock_guard<std::mutex> guard(lock);
  const bool goOn = stopRequested == 0 && !Quitting();
  if (!goOn) workerLeaving = true;
  return goOn;
}

// The pause between two captures; a switch-off or the program's end cuts it
// short. While the phone is away (PauseAutoRefresh) it lasts until a phone
// is back.
void Pause() {
  HANDLE events[3] = {QuittingEvent(), stopEvent, resumeEvent};
  WaitForMultipleObjects(stopEvent ? 2 : 1, events, FALSE, kRefreshPauseMs);
  if (stopEvent && resumeEvent) WaitForMultipleObjects(3, events, FALSE, INFINITE);
}

void RequestStop() {
  stopRequested = 1;
  if (stopEvent) SetEvent(stopEvent);
}

}  // namespace

DWORD WINAPI AutoRefreshWorker(LPVOID capture) {
  ++liveWorkers;
  RunRefreshLoop(KeepRunning, reinterpret_cast<void (*)()>(capture), Pause);
  --liveWorkers;
  return 0;
}

int LiveRefreshWorkers() { return liveWorkers; }

bool SwitchAutoRefreshOn(void (*capture)()) {
  std::lock_guard<std::mutex> guard(lock);
  if (Quitting()) return false;
  if (!stopEvent) stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!resumeEvent) resumeEvent = CreateEventW(nullptr, TRUE, TRUE, nullptr);
  stopRequested = 0;
  if (stopEvent) ResetEvent(stopEvent);
  // (switched on, it captures whatever phone is there)
  if (resumeEvent) SetEvent(resumeEvent);
  // a worker that was asked to stop but still finishes its capture simply goes
  // on; one that has already decided to end is replaced
  if (!workerLeaving) return true;
  if (worker) CloseHandle(worker);
  worker = CreateThread(nullptr, 0, AutoRefreshWorker, reinterpret_cast<LPVOID>(capture), 0, nullptr);
  workerLeaving = worker == nullptr;
  return worker != nullptr;
}

void SwitchAutoRefreshOff() {
  std::lock_guard<std::mutex> guard(lock);
  RequestStop();
}

bool AutoRefreshOn() {
  std::lock_guard<std::mutex> guard(lock);
  return stopRequested == 0 && !workerLeaving && !Quitting();
}

void PauseAutoRefresh() {
  std::lock_guard<std::mutex> guard(lock);
  if (resumeEvent) ResetEvent(resumeEvent);
}

void ResumeAutoRefresh() {
  std::lock_guard<std::mutex> guard(lock);
  if (resumeEvent) SetEvent(resumeEvent);
}

bool AutoRefreshPaused() {
  std::lock_guard<std::mutex> guard(lock);
  return resumeEvent && WaitForSingleObject(resumeEvent, 0) == WAIT_TIMEOUT;
}

bool StopAutoRefresh(DWORD timeoutMs) {
  HANDLE running = nullptr;
  {
    std::lock_guard<std::mutex> guard(lock);
    RequestStop();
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
