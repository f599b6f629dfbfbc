// The real main window, built in this process as the program's start-up builds
// it: the runner's records, the skin, the form, and every step of its
// "created" handler up to showing the window (the bridge tools are left out:
// a folder that cannot be written would end the process).
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "skin/engine/skin_registry.h"

// Starts once per process; the shown main window.
HWND StartedMainWindow();

// The window's record in the skin's registry.
SkinWindow& MainRecord();

// Dispatches every pending message of this thread.
void PumpMessages();
// Pumps until `done` holds; false after timeoutMs.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);

// Moves the mouse to a point of a window and presses or releases the left
// button there, as real input.
void MouseTo(HWND window, int x, int y);
void LeftButton(bool down);
