// The job that holds every command this program runs: a command that is ended
// takes its own processes with it, and the bridge's server stays in the job
// until the program ends.
#pragma once

#include <windows.h>

// Puts a command's interpreter (started suspended) into the job; false when
// there is no job or it cannot hold the process (Windows 7 with this program
// already in a job of another's), and the command is then ended by its tree.
bool PutInCommandsJob(HANDLE process);

// Ends one command: its interpreter and what it started, but not the bridge's
// server, which the next command uses.
void EndCommand(DWORD processId, HANDLE process, bool inJob);

// Ends every process that the program's commands started, the bridge's
// server included (the window is closing).
void EndEveryCommand();
