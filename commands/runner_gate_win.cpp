#include "commands/runner_gate_win.h"

#include <atomic>

#include "commands/message_pump_win.h"
#include "commands/quitting_win.h"

namespace {

// this thread waits for the runner already (a click dispatched meanwhile)
thread_local bool waitingForRunner = false;
std::atomic<void (*)()> runnerFreedHook{nullptr};

struct Gate {
  CRITICAL_SECTION lock;
  HANDLE released;  // set whenever the runner is free
  HANDLE abandoned;  // set while the work that holds the runner is abandoned
  DWORD owner = 0;
  int depth = 0;
  int ownerDispatchDepth = 0;
  Gate() {
    InitializeCriticalSection(&lock);
    released = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    abandoned = CreateEventW(nullptr, TRUE, FALSE, nullptr);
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
  if (Quitting()) {
    result = Attempt::Refused;
  } else if (g.depth == 0) {
    g.owner = self;
    g.depth = 1;
    g.ownerDispatchDepth = DispatchDepth();
    ResetEvent(g.released);
    result = Attempt::Taken;
  } else if (g.owner == self) {
    if (DispatchDepth() > g.ownerDispatchDepth) {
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
    HANDLE events[2] = {TheGate().released, QuittingEvent()};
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
  const bool freed = --g.depth == 0;
  if (freed) {
    g.owner = 0;
    // the next holder's work is its own
    ResetEvent(g.abandoned);
    SetEvent(g.released);
  }
  LeaveCriticalSection(&g.lock);
  if (!freed) return;
  if (void (*hook)() = runnerFreedHook) hook();
}

void AbandonHeldWork() {
  Gate& g = TheGate();
  EnterCriticalSection(&g.lock);
  if (g.depth != 0) SetEvent(g.abandoned);
  LeaveCriticalSection(&g.lock);
}

bool HeldWorkAbandoned() { return WaitForSingleObject(TheGate().abandoned, 0) == WAIT_OBJECT_0; }

HANDLE HeldWorkAbandonedEvent() { return TheGate().abandoned; }

void SetRunnerFreedHook(void (*hook)()) { runnerFreedHook = hook; }

bool RunnerBusy() {
  Gate& g = TheGate();
  EnterCriticalSection(&g.lock);
  const bool busy = g.depth != 0;
  LeaveCriticalSection(&g.lock);
  return busy;
}
