#include "app/startup_win.h"

#include "app/bridge_tools_win.h"
#include "app/main_window_win.h"
#include "app/more_facts_win.h"
#include "app/skin_choice_win.h"
#include "app/skin_setup_win.h"
#include "app/wireless_win.h"
#include "commands/message_pump_win.h"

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

namespace {

HACCEL accelerators = nullptr;

// Ctrl+C anywhere in the main window copies the fields, also while a command
// runs (the device side's pumps ask this too); in the window of more facts,
// the facts; in the dialog 无线连接, the address box's text.
bool TranslateShortcut(MSG& msg) {
  // the dialog 无线连接 takes the keys as a dialog does: Enter connects, Esc
  // closes, Tab moves, and Ctrl+C copies the address box's text
  HWND wireless = WirelessDialog();
  if (wireless && (msg.hwnd == wireless || IsChild(wireless, msg.hwnd))) return IsDialogMessageW(wireless, &msg);
  if (!accelerators) return false;
  // in the window of more facts it copies those
  HWND facts = MoreFactsWindow();
  if (facts && (msg.hwnd == facts || IsChild(facts, msg.hwnd))) return TranslateAcceleratorW(facts, accelerators, &msg);
  return mainForm.window && TranslateAcceleratorW(mainForm.window, accelerators, &msg);
}

}  // namespace

int RunMessageLoop() {
  ACCEL copy = {FVIRTKEY | FCONTROL, 'C', kCopyAllItem};
  accelerators = CreateAcceleratorTableW(&copy, 1);
  SetMessageHook(TranslateShortcut);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (HookHandles(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  SetMessageHook(nullptr);
  if (accelerators) DestroyAcceleratorTable(accelerators);
  accelerators = nullptr;
  return int(msg.wParam);
}
