#include "app/startup_win.h"

#include "app/bridge_tools_win.h"
#include "app/main_window_win.h"
#include "app/skin_choice_win.h"
#include "app/skin_setup_win.h"

HWND StartProgram(HINSTANCE instance) {
  if (!StartSkin()) {
    MessageBoxW(nullptr, L"无法启动图形组件 GDI+，程序不能显示窗口。", L"错误", MB_OK | MB_ICONERROR | MB_TASKMODAL);
    return nullptr;
  }
  HWND window = CreateMainWindow(instance);
  if (window) OnMainWindowCreated();
  return window;
}

void OnMainWindowCreated() {
  // shown at once, but no click is taken until the bridge files are written
  EnableWindow(mainForm.window, FALSE);
  SkinAndShowMainWindow();
  InstallBridgeTools();
}

void SkinAndShowMainWindow() {
  HWND window = mainForm.window;
  const std::wstring storedChoice = ReadStoredSkinChoice();
  ApplyCurrentSkinUnrecorded();
  AttachMainWindowSkin(window);
  SetMainStatusLine(window);
  SkinMainControls();
  RegisterHelpRoutine(window);
  SetSkinFaceColor();
  RestoreSkinChoice(storedChoice);
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
}

int RunMessageLoop() {
  // Ctrl+C anywhere in the main window copies the fields
  ACCEL copy = {FVIRTKEY | FCONTROL, 'C', kCopyAllItem};
  HACCEL accelerators = CreateAcceleratorTableW(&copy, 1);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (accelerators && mainForm.window && TranslateAcceleratorW(mainForm.window, accelerators, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (accelerators) DestroyAcceleratorTable(accelerators);
  return int(msg.wParam);
}
