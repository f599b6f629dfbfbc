// Ending processes by name, and the bridge's leftovers after a read.
#pragma once

#include <windows.h>

#include <string>

// Ends at most one process named `name` (a top-level window titled so, else the
// first process with that executable name, in any case of letters). When
// `onlyChildren` is set, only a child process of this program qualifies.
// 1 when a process was terminated, 0 otherwise.
int TerminateProcessByName(const std::wstring& name, bool onlyChildren = false);

// At most 15 passes, each ending one "adb.exe" (whoever started it: the
// bridge's server too) and one "cmd.exe" that this program started; a pass
// that ends nothing is the last. Command prompts that the user opened are left
// alone.
void StopBridgeProcesses();

// Ends a command that runs too long, or at the program's end: its command
// interpreter and every process of it (the members of `job`, or its tree when
// there is no job) but the bridge's server (CommandOwnProcesses).
void EndCommandProcesses(DWORD processId, HANDLE process, HANDLE job);

// Ends a process and every process it started.
void EndProcessTree(DWORD processId, HANDLE process);
