#include "app/skin_setup_win.h"

void StartSkin() {}
void AttachMainWindowSkin(HWND) {}
void SetMainStatusLine(HWND) {}
void SkinMainControls() {}
void RegisterHelpRoutine(HWND) {}
void SetSkinFaceColor() {}
void OnProgramExit() {}
