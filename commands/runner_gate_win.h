// Keeps command runs from overlapping.
//
// The runner has one set of state, one output box and one set of temporary
// files, so only one thread may use it at a time, and a thread may not start a
// run from a message handler dispatched inside its own run.
//
// A RunnerSession holds the runner for a whole sequence of runs (a read and its
// capture). Acquiring it:
//  - on the thread that holds it, directly from the holder's code: allowed
//    (the read's own capture);
//  - on the thread that holds it, from a message dispatched while it runs: refused
//    (a refresh click during a read; the read captures at its end anyway);
//  - while another thread holds it: waits. The user-interface thread waits while
//    dispatching messages, so a worker that is inside its completion message is
//    served and the window stays responsive; a worker simply blocks.
//  - while another thread holds it and this thread is serving a message that
//    another thread sent (the holder's completion message): refused at once.
//    The holder waits for that message to return; waiting for the holder here
//    would never end.
//  - while another thread holds it and a request of this thread already waits
//    (a second click dispatched during that wait): refused; one waiting
//    request is enough, a burst of clicks does not pile up runs.
//  - once the program is quitting: refused, and a waiting request gives up.
//  - once the work that holds it was abandoned (AbandonHeldWork): every run
//    that the holder asks for is refused, until the holder frees the runner.
#pragma once

#include <windows.h>

class RunnerSession {
 public:
  RunnerSession();
  ~RunnerSession();
  RunnerSession(const RunnerSession&) = delete;
  RunnerSession& operator=(const RunnerSession&) = delete;

  bool acquired() const { return acquired_; }

 private:
  bool acquired_ = false;
};

// Whether any thread holds the runner right now.
bool RunnerBusy();

// Abandons the work that holds the runner now (its phone was unplugged): the
// command running for it is ended as at the time limit, that run returns
// without its completion, and every run that the holder asks for after it is
// refused, until the holder frees the runner. Any thread, also a handler
// dispatched inside the running command's message pump; nothing when the
// runner is free.
void AbandonHeldWork();
// Whether the work that holds the runner was abandoned (the holder asks,
// before it frees the runner).
bool HeldWorkAbandoned();
// Set from AbandonHeldWork until the runner is free again: a running
// command's wait wakes on it.
HANDLE HeldWorkAbandonedEvent();

// Called each time the runner becomes free, on the thread that frees it and
// under no lock: a click refused while it was busy can then be served.
void SetRunnerFreedHook(void (*hook)());
