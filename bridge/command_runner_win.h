// Runs one console command line hidden, collects its output into an edit box
// and notifies a label with a step code when the command has ended.
#pragma once

#include <windows.h>

#include <string>

constexpr UINT kCommandDoneMessage = 32885;

// The runner's records, made once at program start and freed at exit.
struct CommandRunnerRecords {
  SECURITY_ATTRIBUTES securityAttributes;
  STARTUPINFOW startupInfo;
  PROCESS_INFORMATION processInfo;
};
extern CommandRunnerRecords* runnerRecords;
void CreateCommandRunnerRecords();
void FreeCommandRunnerRecords();

// A command still running after this many milliseconds is ended together with
// the processes it started, and judged from what it printed so far.
extern DWORD commandTimeLimitMs;

// Runs "cmd.exe /c " + commandLine with the system folder as its current
// folder; its output goes into outputBox; when it has ended, message 32885
// with stepCode is sent to feedbackLabel. Returns false without running when
// another run is going on that this call cannot wait for (see runner_gate_win.h).
bool CommandRunner(const std::wstring& commandLine, HWND outputBox, HWND feedbackLabel, int stepCode);

// Dispatches every message already waiting in this thread's queue.
void ProcessPendingEvents();

// Waits at least `milliseconds` while dispatching messages; sleeps between them.
void WaitPumping(int milliseconds);

// The Windows system folder, ending in a backslash.
std::wstring SystemFolder();
