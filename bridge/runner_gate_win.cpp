#include "bridge/runner_gate_win.h"

#include "bridge/command_runner_win.h"

namespace {

thread_local int dispatchDepth = 0;
// this thread waits for the runner already (a click dispatched meanwhile)
thread_local bool waitingForRunner = false;

struct Gate {
  CRITICAL_SECTION lock;
  HANDLE released;  // set whenever the runner is free
  HANDLE quitting;  // set once the program is quitting
  DWORD owner = 0;
  int depth = 0;
  int ownerDispatchDepth = 0;
  Gate() {
    InitializeCriticalSection(&lock);
    released = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    quitting = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  }
};

Gate& TheGate() {
  static Gate gate;
  return gate;
}

enum class Attempt { Taken, Refused, Busy };

Attempt TryTake() {
  Gate& g = TheGate();
  const DWORD self = GetCurrentThreadId();
  Attempt result;
  EnterCriticalSection(&g.lock);
  if (WaitForSingleObject(g.quitting, 0) == WAIT_OBJECT_0) {
    result = Attempt::Refused;
  } else if (g.depth == 0) {
    g.owner = self;
    g.depth = 1;
    g.ownerDispatchDepth = dispatchDepth;
    ResetEvent(g.released);
    result = Attempt::Taken;
  } else if (g.owner == self) {
    if (dispatchDepth > g.ownerDispatchDepth) {
      result = Attempt::Refused;
    } else {
      ++g.depth;
      result = Attempt::Taken;
    }
  } else if (InSendMessage() || waitingForRunner) {
    // serving a message that another thread waits on: that thread may be the
    // holder; or a request of this thread already waits: one is enough
    result = Attempt::Refused;
  } else {
    result = Attempt::Busy;
  }
  LeaveCriticalSection(&g.lock);
  return result;
}

// Whether this thread has windows whose messages must keep flowing.
BOOL CALLBACK NoteWindow(HWND, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return FALSE;
}

bool ThreadHasWindows() {
  bool found = false;
  EnumThreadWindows(GetCurrentThreadId(), NoteWindow, LPARAM(&found));
  return found;
}

}  // namespace

RunnerSession::RunnerSession() {
  const bool pump = ThreadHasWindows();
  for (;;) {
    const Attempt attempt = TryTake();
    if (attempt == Attempt::Taken) {
      acquired_ = true;
      return;
    }
    if (attempt == Attempt::Refused) return;
    // the runner is freed, or the program quits (without the events nothing
    // can be waited for: refused rather than spinning)
    HANDLE events[2] = {TheGate().released, TheGate().quitting};
    if (!events[0] || !events[1]) return;
    if (pump) {
      MsgWaitForMultipleObjects(2, events, FALSE, INFINITE, QS_ALLINPUT);
      waitingForRunner = true;
      ProcessPendingEvents();
      waitingForRunner = false;
    } else {
      WaitForMultipleObjects(2, events, FALSE, INFINITE);
    }
  }
}

RunnerSession::~RunnerSession() {
  if (!acquired_) return;
  Gate& g = TheGate();
  EnterCriticalSection(&g.lock);
  if (--g.depth == 0) {
    g.owner = 0;
    SetEvent(g.released);
  }
  LeaveCriticalSection(&g.lock);
}

DispatchScope::DispatchScope() { ++dispatchDepth; }
DispatchScope::~DispatchScope() { --dispatchDepth; }

void BeginQuitting() { SetEvent(TheGate().quitting); }

bool Quitting() { return WaitForSingleObject(TheGate().quitting, 0) == WAIT_OBJECT_0; }

HANDLE QuittingEvent() { return TheGate().quitting; }

bool RunnerBusy() {
  Gate& g = TheGate();
  EnterCriticalSection(&g.lock);
  const bool busy = g.depth != 0;
  LeaveCriticalSection(&g.lock);
  return busy;
}
