// State and routines of the engine's operations that other engine parts share.
#pragma once

#include <windows.h>

// Set by SkinEngine::SkinAllControls: from then on attaching a window also
// skins its child controls.
extern int skinControlsEnabled;

// The smallest size a user may resize a window to, unless the caller says.
constexpr int kDefaultMinWidth = 150;
constexpr int kDefaultMinHeight = 100;

// Places the visible tabs side by side again and redraws the tab band.
void LayoutTabs(HWND window);
