// Runs one console command line hidden, collects its output into an edit box
// and notifies a label with a step code when the command has ended.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "commands/feedback_message.h"

// A command still running after this many milliseconds is ended together with
// the processes it started, and judged from what it printed so far.
extern DWORD commandTimeLimitMs;

// Runs "cmd.exe /c " + commandLine with the system folder as its current
// folder, for the phone whose serial is `phone` (ANDROID_SERIAL in that
// child's environment alone; empty: none, the bridge asks the only phone
// there); its output goes into outputBox; when it has ended, kFeedbackMessage
// with stepCode is sent to feedbackLabel. `beforeCompletion`, when given, runs
// on the calling thread between the command's end and the completion (work
// that must not run inside the completion message). Returns false without
// running when another run is going on that this call cannot wait for (see
// runner_gate_win.h), and false when the program quit during the run or the
// work that holds the runner was abandoned (AbandonHeldWork: the command is
// ended as at the time limit, with what it started); then no completion is
// sent. `endedAtLimit`, when given, tells whether the command was ended at
// the time limit.
bool CommandRunner(const std::wstring& commandLine, const std::wstring& phone, HWND outputBox, HWND feedbackLabel,
                   int stepCode, const std::function<void()>& beforeCompletion = {}, bool* endedAtLimit = nullptr);

// The Windows system folder, ending in a backslash.
std::wstring SystemFolder();

// The folder of the bridge's files (adb.exe, its DLLs, fb2png), ending in a
// backslash: the system folder of 32-bit programs, for the bridge is one.
// On 64-bit Windows that is SysWOW64, where a 32-bit program's "system32"
// leads; a 64-bit program that wrote to System32 would leave the bridge
// without its DLLs beside it. Elsewhere it is the system folder. Commands run
// there.
std::wstring BridgeFolder();
