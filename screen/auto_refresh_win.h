// The automatic refresh: a worker that captures the screen, waits 3000 ms, and
// captures again until it is switched off or the program ends; while the phone
// is away it waits for one to come back.
#pragma once

#include <windows.h>

// The worker's routine; `capture` is the capture routine (void (*)()).
DWORD WINAPI AutoRefreshWorker(LPVOID capture);

// Starts the worker with `capture`, or lets a worker that was switched off but
// is still capturing go on. False when the program is quitting or no worker
// could be started.
bool SwitchAutoRefreshOn(void (*capture)());

// Asks the worker to end after its current capture; its pause ends at once.
void SwitchAutoRefreshOff();

// Whether the refresh is switched on (its worker goes on).
bool AutoRefreshOn();

// The chosen phone was unplugged: after the capture under way (if any) and
// its pause, the worker captures nothing until ResumeAutoRefresh (a phone
// came back), a switch-off or the program's end. Any thread.
void PauseAutoRefresh();
void ResumeAutoRefresh();
// Whether it waits for a phone to come back now.
bool AutoRefreshPaused();

// Stops the worker and waits for its end, serving the messages it sends
// meanwhile; false when it had not ended in time.
bool StopAutoRefresh(DWORD timeoutMs);

// How many refresh workers run right now (0 or 1; for the scenarios' driver).
int LiveRefreshWorkers();
