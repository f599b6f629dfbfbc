// Program start and the main window's "created" handler.
#pragma once

#include <windows.h>

// Sets up the skin, loads the main window (whose "created" handler runs
// inside) and returns it.
HWND StartProgram(HINSTANCE instance);

// Runs once while the main window is loaded, in this order: read the stored
// skin choice, apply the first skin, attach the skin, status line, skin the
// controls, help routine, face colour, restore the stored choice, show the
// window (all of these are SkinAndShowMainWindow), install the bridge tools.
void OnMainWindowCreated();

// The first nine steps of OnMainWindowCreated: everything up to and with
// showing the window, without the bridge tools.
void SkinAndShowMainWindow();

// Runs the message loop until the main window is closed; the exit code.
int RunMessageLoop();
