// The application's side of the skin: its global objects, the exit hook, and
// the skinning of the main window.
#pragma once

#include <windows.h>

#include <string>

// The skin's global objects, the exit hook and the drawing resources; false
// when GDI+ cannot be started (nothing could be drawn).
bool StartSkin();
// Attaches the skin to the main window with the application's options.
void AttachMainWindowSkin(HWND window);
// Puts the advertising line into the skin's status strip.
void SetMainStatusLine(HWND window);
// Puts another sentence on the status line (kStatusLine puts the usual one back).
void SetMainStatusText(HWND window, const wchar_t* text);
// The sentence that the status strip shows now.
const std::wstring& MainStatusText();
// Skins the push buttons of the main window and of every window attached later.
void SkinMainControls();
// Connects the skin's Help caption button to the maker's site.
void RegisterHelpRoutine(HWND window);
// Gives the skinned controls the window's own background colour.
void SetSkinFaceColor();
// The exit hook: releases the skin's and the runner's records.
void OnProgramExit();
// The Help button's routine: opens the maker's web site.
int __stdcall OpenMakerSite(int, int, int);

extern const wchar_t kMakerSiteUrl[];
extern const wchar_t kStatusLine[];
