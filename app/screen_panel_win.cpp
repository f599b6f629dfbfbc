// The screen picture in the drawing panel: the progress text while the bridge
// pulls the screen, then the picture, kept as the panel's background.
#include "app/chosen_phone_win.h"
#include "app/device_handlers_win.h"
#include "app/form_controls_win.h"
#include "app/main_window_win.h"
#include "app/pending_clicks_win.h"
#include "app/skin_setup_win.h"
#include "commands/quitting_win.h"
#include "commands/runner_gate_win.h"
#include "common/scoped_win.h"
#include "picture/dib_win.h"
#include "screen/auto_refresh_win.h"
#include "screen/capture_command.h"
#include "screen/screen_capture_win.h"
#include "screen/screen_store.h"

const wchar_t kScreenTooLargeText[] = L"截图过大（超过3200万像素），未显示";

namespace {

SIZE PanelSize(HWND panel) {
  RECT r;
  GetClientRect(panel, &r);
  return {r.right, r.bottom};
}

ClockTime ClockNow() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wHour, now.wMinute, now.wSecond};
}

// The phone of the capture under way (set and read while the runner is held).
std::wstring capturedPhone;

}  // namespace

void CaptureScreen() {
  // (the phone may have been unplugged while this waited for the runner, a
  // read's: the refresh then waits for a phone to come back)
  RunnerSession session;
  if (!session.acquired() || AutoRefreshPaused()) return;
  TryCaptureScreen(ChosenPhone());
}

bool TryCaptureScreen(const std::wstring& phone) {
  RunnerSession session;
  if (!session.acquired()) return false;
  // the phone's removal ends the capture: the picture shown stays
  ChosenPhoneWork work;
  HWND panel = mainForm.画板1;
  const SIZE size = PanelSize(panel);
  PanelDrawText(panel, size.cx / 2, size.cy / 2, kCaptureProgressText);
  capturedPhone = phone;
  const bool completed = PullScreen(phone, mainForm.编辑框_反馈, mainForm.标签反馈, size);
  if (!completed && Quitting()) return true;
  PanelClear(panel);
  FinishCapture();
  return true;
}

void ShowCapturedScreen() {
  // (no messages are dispatched here: this runs inside the completion message,
  // which a worker's capture sends and waits on)
  HWND panel = mainForm.画板1;
  const SIZE size = PanelSize(panel);
  PreparedScreen prepared = TakePreparedScreen(size);
  // the phone has gone: the picture shown stays its picture, and the status
  // line says so (another phone attached now is never captured in its name)
  if (PhoneIsGone(GetControlText(mainForm.编辑框_反馈), capturedPhone)) {
    SetMainStatusText(mainForm.window, PhoneGoneSentence(capturedPhone).c_str());
    return;
  }
  // an unchanged screen: the panel keeps its picture, and the capture's end
  // clears the progress text
  if (prepared.unchanged) {
    NoteScreenUnchanged(ClockNow());
    return;
  }
  if (prepared.decoded) {
    GdiObject bitmap(BitmapFromImage(prepared.panel));
    PanelDrawPicture(panel, HBITMAP(bitmap.get()), 0, 0, size.cx, size.cy);
    KeepCapturedScreen(std::move(prepared.screen), ClockNow());
  } else {
    // the panel shows the reason or the progress text, not the kept screen
    NoteCaptureFailed();
    if (prepared.tooLarge) {
      // the progress text gives way to the reason
      PanelClear(panel);
      PanelDrawText(panel, 8, size.cy / 2, kScreenTooLargeText);
    }
  }
  PanelSetBackgroundPicture(panel, PanelPictureAsBmp(panel));
  PanelRepaintNow(panel);
}

void OnRefreshScreenClicked() {
  // refused while the runner was busy: the refresh comes once it is free
  if (!TryCaptureScreen(ChosenPhone()) && !Quitting()) KeepClickForLater(PendingClick::Refresh);
}
