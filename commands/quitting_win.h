// The program's end, as every wait and run of the device side sees it.
#pragma once

#include <windows.h>

// The program is ending (its window is being destroyed): from here on no run
// starts, a run in progress ends its command at once, and waits give up.
void BeginQuitting();
bool Quitting();
// An event that is set once the program is quitting (for waits that must end then).
HANDLE QuittingEvent();
