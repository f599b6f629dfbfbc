// The read button and the feedback label's event.
#include "app/device_handlers_win.h"
#include "app/form_controls_win.h"
#include "app/main_window_win.h"
#include "bridge/command_runner_win.h"
#include "bridge/phone_query.h"
#include "bridge/process_control_win.h"
#include "bridge/quitting_win.h"
#include "bridge/runner_gate_win.h"

namespace {

HWND FieldWindow(PhoneField field) {
  switch (field) {
    case PhoneField::Model: return mainForm.手机型号;
    case PhoneField::Bootloader: return mainForm.bootloader;
    case PhoneField::Maker: return mainForm.厂商;
    case PhoneField::Root: return mainForm.是否ROOT;
    case PhoneField::Android: return mainForm.Android版本;
    case PhoneField::Kernel: return mainForm.内部版本;
    case PhoneField::Cid: return mainForm.CID;
    case PhoneField::Radio: return mainForm.RADIO;
    case PhoneField::None: break;
  }
  return nullptr;
}

void SetReadButtons(bool enabled) {
  EnableWindow(mainForm.按钮_读取信息, enabled);
  EnableWindow(mainForm.按钮_屏幕截图, enabled);
  SetWindowTextW(mainForm.按钮_读取信息, enabled ? kReadButtonText : kReadingText);
}

}  // namespace

void OnReadInfoClicked() {
  SetReadButtons(false);
  {
    // the whole read, capture included, holds the runner; a refresh clicked
    // meanwhile does not run in between
    RunnerSession session;
    if (session.acquired()) {
      for (const QueryRow& row : PhoneQueryTable()) {
        // a program that is closing reads no further row
        if (!CommandRunner(row.commandLine, mainForm.编辑框_反馈, mainForm.标签反馈, row.stepCode) && Quitting())
          break;
      }
      if (!Quitting()) CaptureScreen();
      StopBridgeProcesses();
    }
  }
  if (!Quitting()) SetReadButtons(true);
}

int OnFeedback(int stepCode, int) {
  if (Quitting()) return 0;
  if (stepCode == kCaptureStepCode) {
    ShowCapturedScreen();
    return 0;
  }
  const std::wstring output = GetControlText(mainForm.编辑框_反馈);
  const FieldUpdate update = JudgeCommandOutput(stepCode, output, GetControlText(mainForm.手机型号));
  HWND field = FieldWindow(update.field);
  if (!field) return 0;
  SetWindowTextW(field, update.text.c_str());
  // a field once red stays red, also for values written later
  if (update.makeRed) SetLabelTextColor(field, RGB(255, 0, 0));
  return 0;
}
