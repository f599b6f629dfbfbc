// The read button and the feedback label's event.
#include <string>
#include <vector>

#include "app/auto_read_win.h"
#include "app/bootloader_win.h"
#include "app/chosen_phone_win.h"
#include "app/choice_menu_win.h"
#include "app/device_handlers_win.h"
#include "app/form_controls_win.h"
#include "app/main_window_win.h"
#include "app/more_facts_win.h"
#include "app/other_bridge_win.h"
#include "app/pending_clicks_win.h"
#include "app/read_status_win.h"
#include "app/skin_setup_win.h"
#include "app/wireless_win.h"
#include "commands/command_runner_win.h"
#include "commands/process_control_win.h"
#include "commands/quitting_win.h"
#include "commands/runner_gate_win.h"
#include "phone/device_list.h"
#include "phone/phone_query.h"
#include "phone/read_diagnosis.h"
#include "screen/screen_store.h"

namespace {

// The first command that asks the phone: its answer tells whether the bridge
// knows which phone to ask.
constexpr int kFirstPhoneStep = 1;
// The list of attached phones, and a phone's model for the menu (no field is
// judged from them).
constexpr int kDeviceListStep = 97;
const wchar_t kDeviceListCommand[] = L"adb devices -l";
constexpr int kMenuModelStep = 98;
const wchar_t kMenuModelCommand[] = L"adb shell getprop ro.product.model";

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

// What a read has seen, for the status line at its end.
struct ReadRecord {
  std::vector<std::wstring> outputs;
  bool rootEndedAtLimit = false;
  std::wstring wirelessProblem;  // the remembered phone over Wi-Fi could not be reached
  bool wirelessConnected = false;  // it was connected again
  std::wstring otherBridge;  // the sentence for another program's server that the read ended
  bool bootloader = false;  // no phone through the bridge: a phone in its bootloader was asked
  std::wstring bootloaderStatus;  // what the status line says of it
  bool unplugged = false;  // the phone was unplugged during the read (the status line said so)
};

// The row that restarts the bridge's server: the remembered phone over Wi-Fi
// is connected again right after it, before the first phone command.
constexpr int kServerRestartStep = 99;

// The serial step: its answer names the phone that the read asks from then on.
constexpr int kSerialStep = 9;

// Runs one row for the read's phone; false when the program is closing or the
// phone was unplugged (no further row then).
bool RunRow(const QueryRow& row, const std::wstring& phone, ReadRecord& record) {
  bool endedAtLimit = false;
  const bool completed = CommandRunner(row.commandLine, phone, mainForm.编辑框_反馈, mainForm.标签反馈, row.stepCode,
                                       {}, &endedAtLimit);
  if (!completed && (Quitting() || HeldWorkAbandoned())) return false;
  record.outputs.push_back(GetControlText(mainForm.编辑框_反馈));
  if (row.field == PhoneField::Root && endedAtLimit) record.rootEndedAtLimit = true;
  return true;
}

// Runs a row again once it knows which phone to ask: the answer that asked
// for a phone was no answer of a phone, so its red goes too.
bool RunRowAgain(const QueryRow& row, const std::wstring& phone, ReadRecord& record) {
  if (HWND field = FieldWindow(row.field)) SetLabelTextColor(field, kValueLabelColor);
  return RunRow(row, phone, record);
}

// Each ready phone whose model the list did not give plainly is asked for it
// (the command names the phone as every command of a read does, never on the
// command line); a phone that does not say is shown by its serial. False when
// the program is closing.
bool AskModels(std::vector<AttachedPhone>& phones) {
  for (AttachedPhone& phone : phones) {
    if (phone.modelPlain || phone.state != L"device") continue;
    const bool completed =
        CommandRunner(kMenuModelCommand, phone.serial, mainForm.编辑框_反馈, mainForm.标签反馈, kMenuModelStep);
    if (!completed || Quitting()) return false;
    phone.model = MenuModelFromAnswer(GetControlText(mainForm.编辑框_反馈));
  }
  return true;
}

// The attached phones in a menu below the read button; the chosen serial, or
// empty when the menu was dismissed.
std::wstring AskWhichPhone(const std::vector<AttachedPhone>& phones) {
  std::vector<std::wstring> items;
  for (const AttachedPhone& phone : phones) items.push_back(PhoneMenuText(phone));
  const std::optional<size_t> picked = PickBelowReadButton(items);
  return picked ? phones[*picked].serial : L"";
}

// After the first phone command: a chosen phone that is gone is forgotten (this
// read is of the phone that is there), and when the bridge sees several
// phones the user picks one and the command runs again for it. False when the
// read ends here (the menu was dismissed, or the program is closing).
bool SettleWhichPhone(const QueryRow& row, std::wstring& phone, ReadRecord& record) {
  if (SaysPhoneNotFound(record.outputs.back(), phone)) {
    phone.clear();
    ChoosePhone(phone);
    if (!RunRowAgain(row, phone, record)) return false;
  }
  if (!SaysMoreThanOnePhone(record.outputs.back())) return true;
  if (!CommandRunner(kDeviceListCommand, L"", mainForm.编辑框_反馈, mainForm.标签反馈, kDeviceListStep) ||
      Quitting())
    return false;
  std::vector<AttachedPhone> phones = ParseDeviceList(GetControlText(mainForm.编辑框_反馈));
  if (!AskModels(phones)) return false;
  phone = AskWhichPhone(phones);
  if (phone.empty()) return false;
  ChoosePhone(phone);
  return RunRowAgain(row, phone, record);
}

// After the serial step of a read that began with no phone chosen: the phone
// that answered is the read's from here on, and the main window's chosen one
// (its refresh and its facts never ask another phone in its name).
void PinThePhoneRead(std::wstring& phone, const ReadRecord& record) {
  if (!phone.empty()) return;
  phone = SerialFromAnswer(record.outputs.back());
  if (!phone.empty()) ChoosePhone(phone);
}

}  // namespace

void OnReadInfoClicked() { ReadPhone(); }

bool ReadPhone() {
  SetReadButtons(false);
  ReadRecord record;
  bool finished = false, captured = false;
  {
    // the whole read, capture included, holds the runner; a refresh clicked
    // meanwhile does not run in between
    RunnerSession session;
    if (session.acquired()) {
      // the phone's removal ends the read: it asks the phone nothing more
      ChosenPhoneWork work;
      // a phone asked for while other work ran is read now; the read keeps its
      // phone to its end, whatever is clicked meanwhile
      const std::wstring kept = TakePhoneKeptForNextRead();
      if (!kept.empty()) ChoosePhone(kept);
      std::wstring phone = ChosenPhone();
      // what the read before it found (its facts, its screen) is not this
      // read's: a report says only what this read finds
      ForgetMoreFacts();
      ForgetBootloaderRead();
      NoteCaptureFailed();
      // a phone that came in its bootloader is read through its own protocol
      record.bootloader = ReadKeptBootloader(record.bootloaderStatus);
      // (the first row ends whatever server holds the port)
      if (!record.bootloader) record.otherBridge = OtherProgramsBridge();
      bool goOn = !record.bootloader;
      for (const QueryRow& row : PhoneQueryTable()) {
        if (!goOn) break;
        // a program that is closing reads no further row
        goOn = RunRow(row, phone, record) &&
               (row.stepCode != kFirstPhoneStep || SettleWhichPhone(row, phone, record)) &&
               (row.stepCode != kServerRestartStep ||
                ReconnectWirelessPhone(record.wirelessProblem, record.wirelessConnected));
        if (!goOn) break;
        if (row.stepCode == kSerialStep) PinThePhoneRead(phone, record);
      }
      // (an unplugged phone is asked nothing more)
      auto goesOn = [&] { return goOn && !Quitting() && !HeldWorkAbandoned(); };
      // no phone through the bridge: one in its bootloader answers its own
      // protocol (and has no screen to capture)
      if (goesOn() && !record.bootloader && AllFieldsUnknown() && JudgeNotReady(record.outputs) == NotReadyReason::NoPhone)
        record.bootloader = ReadBootloaderInstead(record.bootloaderStatus);
      if (goesOn() && !record.bootloader) {
        TryCaptureScreen(phone);
        captured = true;
      }
      // a phone that was read is asked for its more facts too
      if (goesOn() && !record.bootloader && !AllFieldsUnknown()) GatherMoreFacts(phone);
      // a phone read is no new phone for the wait after an arrival
      if (goesOn() && !record.bootloader && !AllFieldsUnknown()) NotePhoneRead(phone);
      record.unplugged = HeldWorkAbandoned();
      // The bridge's server holds the phone over Wi-Fi: a new one would know
      // nothing of it, and the refresh, the automatic refresh, "重新读取" and
      // the switch after this read would find no phone. It is kept then (the
      // program's end ends it); a read of phones on the cable leaves nothing
      // of the bridge running.
      if (!record.wirelessConnected) StopBridgeProcesses();
      NoteReadTime();
      finished = true;
    }
  }
  if (Quitting()) return captured;
  if (finished && record.bootloader) SetMainStatusText(mainForm.window, record.bootloaderStatus.c_str());
  // (a phone unplugged during the read: the status line says so already)
  if (finished && !record.bootloader && !record.unplugged)
    ShowReadStatus(record.outputs, record.rootEndedAtLimit, record.wirelessProblem, record.otherBridge);
  SetReadButtons(true);
  // refused while the runner was busy: the read comes once it is free
  if (!finished) KeepClickForLater(PendingClick::Read);
  return captured;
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
