/*
 * Chooses one sentence for the status strip after a read: a wireless problem wins outright, then
 * the cause of an entirely unknown read, then another program's bridge, then a root check cut off
 * at its limit, and kStatusLine when none applies.
 */
#include "app/read_status_win.h"

#include "app/form_controls_win.h"
#include "app/main_window_win.h"
#include "app/skin_setup_win.h"
#include "phone/phone_query.h"
#include "phone/read_diagnosis.h"
#include "phone/usb_devices_win.h"
#include "phone/usb_diagnosis.h"

bool AllFieldsUnknown() {
  // Relies on the value labels' ids being consecutive from kValueModel to kValueRadio; one known
  // field settles the answer.
  for (int id = kValueModel; id <= kValueRadio; ++id)
    if (GetControlText(FormControl(ControlId(id))) != kUnknownText) return false;
  return true;
}

void ShowReadStatus(const std::vector<std::wstring>& outputs, bool rootEndedAtLimit,
                    const std::wstring& wirelessProblem, const std::wstring& otherBridge) {
  if (!wirelessProblem.empty()) {
    SetMainStatusText(mainForm.window, wirelessProblem.c_str());
    return;
  }
  const wchar_t* sentence = nullptr;
  if (AllFieldsUnknown()) {
    const NotReadyReason reason = JudgeNotReady(outputs);
    sentence = NotReadySentence(reason);
    // no phone listed: what Windows sees on its USB ports tells why (looked
    // at only then, so that a good read costs nothing more)
    if (reason == NotReadyReason::NoPhone) {
      // Without a device list the sentence chosen above stays.
      if (const auto devices = PresentUsbDevices()) sentence = UsbFindingSentence(JudgeUsbDevices(*devices));
    }
  }
  if (!sentence && !otherBridge.empty()) sentence = otherBridge.c_str();
  if (!sentence && rootEndedAtLimit) sentence = kRootCheckTimedOutText;
  SetMainStatusText(mainForm.window, sentence ? sentence : kStatusLine);
}
