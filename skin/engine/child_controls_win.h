// Skinning the child controls of a skinned window: push buttons become
// owner-drawn from the control picture strip; every other child gets the face
// colour as background and draws the skinned buttons among its children.
#pragma once

#include <windows.h>

#include "skin/engine/control_kind.h"

// Skins everything below `window`, then gives `window` itself ControlHostProc
// unless it already has an engine procedure.
void SkinChildControls(HWND window);
// Installs `procedure` unless the window already has an engine procedure.
void SubclassOnce(HWND window, WNDPROC procedure);
LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ControlHostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// WM_DRAWITEM of a window whose children may be skinned buttons.
LRESULT OnDrawItem(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Paints a skinned button into `dc` (its own DC when 0).
void DrawSkinnedButton(HWND button, HDC dc);
void SetDrawState(HWND button, DrawState state);
// Copies a strip cell onto `destination` of `target` with 5-pixel borders.
void DrawNineSlice(HDC target, const RECT& destination, const StripCell& cell);
