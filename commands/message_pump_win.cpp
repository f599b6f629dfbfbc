/*
 * Keeps a thread's window messages flowing while it waits for time to pass or for work to finish.
 * Both kinds of wait sleep until a message or their handle wakes them, then drain the queue
 * through one dispatch loop, which offers each message to the hook first. WM_QUIT ends that loop
 * early and marks the program as quitting.
 */
#include "commands/message_pump_win.h"

#include <atomic>

#include "commands/quitting_win.h"
#include "common/scoped_win.h"

namespace {

// One count per thread, since pumps nest when a dispatched message starts another.
thread_local int dispatchDepth = 0;
std::atomic<MessageHook> messageHook{nullptr};

BOOL CALLBACK NoteWindow(HWND, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  // One window is enough, so the enumeration stops here.
  return FALSE;
}

DWORD WINAPI RunWork(LPVOID work) {
  (*static_cast<const std::function<void()>*>(work))();
  return 0;
}

}  // namespace

void SetMessageHook(MessageHook hook) { messageHook = hook; }

bool HookHandles(MSG& msg) {
  const MessageHook hook = messageHook;
  return hook && hook(msg);
}

void ProcessPendingEvents() {
  ++dispatchDepth;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // the program ends: whatever runs stops, and the message loop gets it
      BeginQuitting();
      PostQuitMessage(int(msg.wParam));
      break;
    }
    if (HookHandles(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  --dispatchDepth;
}

void WaitPumping(int milliseconds) {
  if (milliseconds <= 0) return;
  const DWORD start = GetTickCount();
  HANDLE quitting = QuittingEvent();
  for (;;) {
    ProcessPendingEvents();
    const DWORD elapsed = GetTickCount() - start;
    // a program that quits waits no more
    if (elapsed > DWORD(milliseconds) || Quitting()) break;
    // The added 1 keeps the wait above zero: at 100 of 100 ms elapsed the loop goes on, and sleeps
    // 1 ms.
    MsgWaitForMultipleObjects(1, &quitting, FALSE, DWORD(milliseconds) - elapsed + 1, QS_ALLINPUT);
  }
  ProcessPendingEvents();
}

int DispatchDepth() { return dispatchDepth; }

bool ThreadHasWindows() {
  bool found = false;
  EnumThreadWindows(GetCurrentThreadId(), NoteWindow, LPARAM(&found));
  return found;
}

void RunOffThisThread(const std::function<void()>& work) {
  // a thread without windows has nothing to keep flowing: it does the work itself
  ScopedHandle thread(ThreadHasWindows()
                          ? CreateThread(nullptr, 0, RunWork, const_cast<std::function<void()>*>(&work), 0, nullptr)
                          : nullptr);
  if (!thread) {
    work();
    return;
  }
  // The thread uses the caller's work by pointer, so this must not return before the thread ends.
  HANDLE h = thread.get();
  while (MsgWaitForMultipleObjects(1, &h, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + 1)
    ProcessPendingEvents();
}
