// One console without a window for every command the program runs.
#pragma once

// Attaches the program, once, to a console that has no window, so that each
// command's interpreter (and the bridge it starts) shares it instead of having
// a console of its own made for it: a console host started for every row costs
// more than the row's own work. True when the program has a console now.
// Safe from any thread; the first call waits for the console's making (a
// fraction of a second, at most a few seconds when the system is slow).
bool JoinSharedConsole();
