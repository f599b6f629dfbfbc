#include "app/wireless_win.h"

#include <windows.h>

#include <optional>

#include "app/all_phones_win.h"
#include "app/auto_read_win.h"
#include "app/bootloader_win.h"
#include "app/chosen_phone_win.h"
#include "app/config_file_win.h"
#include "app/form_controls_win.h"
#include "app/main_window_layout.h"
#include "app/main_window_win.h"
#include "app/popup_window_win.h"
#include "app/skin_setup_win.h"
#include "commands/command_runner_win.h"
#include "commands/message_pump_win.h"
#include "commands/quitting_win.h"
#include "commands/runner_gate_win.h"
#include "phone/phone_query.h"
#include "phone/wireless_phone.h"

namespace {

const wchar_t kWirelessSection[] = L"wireless";
const wchar_t kAddressKey[] = L"address";

// The completion of the wireless commands: no field is judged from them.
constexpr int kWirelessStep = 95;

const wchar_t kDialogClass[] = L"QelvoWirelessConnect";
const wchar_t kDialogTitle[] = L"无线连接";
const wchar_t kAddressCaption[] = L"手机地址（IPv4[:端口]）：";
const wchar_t kConnectText[] = L"连接";
const wchar_t kBadAddressText[] = L"地址无效：请输入如 192.168.1.7 或 192.168.1.7:5555";
const wchar_t kConnectingText[] = L"正在连接...";
const wchar_t kBusyText[] = L"正在读取或截图，请稍后再试";
const wchar_t kForgottenText[] = L"已忘记无线手机";
const wchar_t kNoWifiText[] = L"手机没有 Wi-Fi 地址：请让手机连上 Wi-Fi，然后重试";
const wchar_t kUnplugText[] = L"已切换到无线，现在可以拔下数据线了：";
const wchar_t kBadBootloaderAddressText[] = L"引导程序地址无效：请输入如 tcp:192.168.1.7 或 tcp:192.168.1.7:5554";
const wchar_t kBootloaderRememberedText[] = L"已记住网络引导程序 ";
const wchar_t kBootloaderReadHint[] = L"：没有找到手机时，读取信息会询问它";

enum DialogControl { kAddressEdit = 101, kConnectButton, kDialogNote, kAddressLabel };
// (the banner's height and every place and size are written for 100%)
constexpr int kBanner = 40;
constexpr SIZE kDialogSize = {360, 210};

HWND dialog = nullptr;
PopupFont dialogFont;  // the dialog's controls' font, at its scale

// Runs one wireless command for the phone through the runner; its output, or
// false when the runner refused it (or the program is closing).
bool RunWirelessCommand(const std::wstring& commandLine, const std::wstring& phone, std::wstring& output) {
  if (!RunForPhone(commandLine, phone, kWirelessStep)) return false;
  output = GetControlText(mainForm.编辑框_反馈);
  return true;
}

// What this run connected last (empty once forgotten): it holds also when
// config.ini cannot be written. Until then config.ini tells.
std::optional<std::wstring> addressThisRun;

void Remember(const std::wstring& address) {
  addressThisRun = address;
  WriteConfigValue(kWirelessSection, kAddressKey, address);
}

void Forget() {
  addressThisRun = std::wstring();
  RemoveConfigValue(kWirelessSection, kAddressKey);
}

// "adb connect ADDRESS", within kConnectLimitMs: an address that never
// answers keeps the bridge trying for minutes. (The runner is held for it, so
// the shorter limit is this command's alone.) False when it did not run.
bool RunConnect(const std::wstring& address, ConnectOutcome& outcome) {
  RunnerSession session;
  if (!session.acquired()) return false;
  const DWORD usual = commandTimeLimitMs;
  commandTimeLimitMs = usual < kConnectLimitMs ? usual : kConnectLimitMs;
  bool endedAtLimit = false;
  const bool ran =
      CommandRunner(ConnectCommand(address), L"", mainForm.编辑框_反馈, mainForm.标签反馈, kWirelessStep, {}, &endedAtLimit);
  commandTimeLimitMs = usual;
  if (!ran || Quitting()) return false;
  outcome = endedAtLimit ? ConnectOutcome::TimedOut : JudgeConnect(GetControlText(mainForm.编辑框_反馈));
  return true;
}

// The same, remembering the address when it connected.
bool Connect(const std::wstring& address, ConnectOutcome& outcome) {
  if (!RunConnect(address, outcome)) return false;
  if (outcome == ConnectOutcome::Connected) Remember(address);
  return true;
}

void ShowDialogNote(const std::wstring& text) { SetWindowTextW(GetDlgItem(dialog, kDialogNote), text.c_str()); }

// "tcp:HOST[:PORT]" is a phone in its bootloader on the network: remembered
// for the reads, which ask it when the bridge finds no phone.
bool TakeBootloaderAddress(const std::wstring& text) {
  if (!LooksLikeBootloaderAddress(text)) return false;
  const std::optional<BootloaderAddress> bootloader = BootloaderAddressFromText(text);
  if (!bootloader) {
    ShowDialogNote(kBadBootloaderAddressText);
    return true;
  }
  RememberBootloader(*bootloader);
  const std::wstring sentence = kBootloaderRememberedText + BootloaderAddressText(*bootloader) + kBootloaderReadHint;
  ShowDialogNote(sentence);
  SetMainStatusText(mainForm.window, sentence.c_str());
  return true;
}

void OnConnectClicked() {
  const std::wstring typed = GetControlText(GetDlgItem(dialog, kAddressEdit));
  if (TakeBootloaderAddress(typed)) return;
  const std::wstring address = PhoneAddressFromText(typed);
  if (address.empty()) {
    ShowDialogNote(kBadAddressText);
    return;
  }
  ShowDialogNote(kConnectingText);
  HWND button = GetDlgItem(dialog, kConnectButton);
  EnableWindow(button, FALSE);
  ConnectOutcome outcome = ConnectOutcome::Failed;
  const bool ran = Connect(address, outcome);
  if (Quitting() || !dialog) return;
  EnableWindow(button, TRUE);
  if (!ran) {
    ShowDialogNote(kBusyText);
    return;
  }
  const std::wstring sentence = ConnectSentence(outcome, address);
  ShowDialogNote(sentence);
  SetMainStatusText(mainForm.window, sentence.c_str());
}

// Every control's place and the font, at `scale`.
void LayOutDialog(HWND window, DisplayScale scale) {
  PlaceControls(window, scale,
                {{kAddressLabel, {16, kBanner + 12, 316, kBanner + 32}},
                 {kAddressEdit, {16, kBanner + 36, 246, kBanner + 62}},
                 {kConnectButton, {256, kBanner + 35, 336, kBanner + 63}},
                 {kDialogNote, {16, kBanner + 74, 336, kBanner + 122}}});
  dialogFont.SetOn(window, scale);
}

void CreateDialogControls(HWND window, DisplayScale scale) {
  const HINSTANCE instance = HINSTANCE(GetWindowLongPtrW(window, GWLP_HINSTANCE));
  CreateWindowExW(0, L"STATIC", kAddressCaption, WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, 0, 0, window,
                  HMENU(kAddressLabel), instance, nullptr);
  HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", RememberedPhoneAddress().c_str(),
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 0, 0, window,
                              HMENU(kAddressEdit), instance, nullptr);
  SendMessageW(edit, EM_LIMITTEXT, 64, 0);
  CreateWindowExW(0, L"BUTTON", kConnectText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, 0, 0,
                  window, HMENU(kConnectButton), instance, nullptr);
  CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, 0, 0, window, HMENU(kDialogNote),
                  instance, nullptr);
  LayOutDialog(window, scale);
  SetFocus(edit);
}

void OnDialogCommand(HWND w, int id) {
  if (id == kConnectButton || id == IDOK) OnConnectClicked();
  if (id == IDCANCEL) DestroyWindow(w);
}

LRESULT CALLBACK DialogProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE:
      dialog = w;
      CreateDialogControls(w, CreationScale(lp));
      return 0;
    case WM_COMMAND:
      OnDialogCommand(w, LOWORD(wp));
      return 0;
    case WM_DPICHANGED:
      LayOutDialog(w, MoveToNewScale(w, wp, lp));
      return 0;
    case WM_CTLCOLORSTATIC:
      SetBkMode(HDC(wp), TRANSPARENT);
      return LRESULT(PopupBrush());
    case WM_DESTROY:
      dialog = nullptr;
      dialogFont.reset();
      return 0;
    default:
      return DefWindowProcW(w, msg, wp, lp);
  }
}

}  // namespace

void OpenConnectDialog() {
  if (dialog) {
    SetForegroundWindow(dialog);
    return;
  }
  const DisplayScale scale = MainWindowScale();
  RECT main;
  GetWindowRect(mainForm.window, &main);
  HWND window = CreateSkinnedPopup(kDialogClass, DialogProc, kDialogTitle,
                                   {main.left + scale.Px(120), main.top + scale.Px(160)}, kDialogSize, kBanner, scale);
  if (!window) return;
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
}

namespace {

// What a step of the switch that the bridge refused says: that the phone is
// gone, or the bridge's own words.
std::wstring SwitchProblem(const std::wstring& output, const std::wstring& phone) {
  return PhoneIsGone(output, phone) ? PhoneGoneSentence(phone) : SwitchFailedSentence(output);
}

// The chosen phone on the cable (or the only one there): its Wi-Fi address
// first (the switch restarts its debugging, and the cable's connection with
// it), then the switch, then the connection over Wi-Fi. Every step is for the
// phone chosen when it began; once connected, the phone over Wi-Fi is the
// chosen one (the same phone, for when the cable is out).
// The caller holds the runner.
std::wstring SwitchToWireless() {
  const std::wstring phone = ChosenPhone();
  std::wstring output;
  if (!RunWirelessCommand(kWifiAddressCommand, phone, output)) return L"";
  if (PhoneIsGone(output, phone)) return PhoneGoneSentence(phone);
  // (an older phone has no ip: ifconfig tells the same)
  if (SaysToolMissing(output) && !RunWirelessCommand(kWifiAddressFallbackCommand, phone, output)) return L"";
  if (HasErrorWord(output)) return SwitchProblem(output, phone);
  const std::wstring wifi = WifiAddressFromOutput(output);
  if (wifi.empty()) return kNoWifiText;
  if (!RunWirelessCommand(kSwitchToTcpCommand, phone, output)) return L"";
  if (HasErrorWord(output)) return SwitchProblem(output, phone);
  // the phone's debugging restarts to listen on its port
  WaitPumping(2000);
  const std::wstring address = wifi + L":" + std::to_wstring(kDefaultPhonePort);
  ConnectOutcome outcome = ConnectOutcome::Failed;
  if (!Connect(address, outcome)) return L"";
  if (outcome != ConnectOutcome::Connected) return ConnectSentence(outcome, address);
  ChoosePhone(address);
  return kUnplugText + address;
}

// The runner is held until the box has been read: a read or a refresh
// clicked meanwhile (kept for after) begins once the switch's outcome is told.
void OnSwitchToWireless() {
  RunnerSession session;
  const std::wstring sentence = session.acquired() ? SwitchToWireless() : kBusyText;
  if (Quitting() || sentence.empty()) return;
  SetMainStatusText(mainForm.window, sentence.c_str());
  MessageBoxW(mainForm.window, sentence.c_str(), kNoticeTitle, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

HWND WirelessDialog() { return dialog; }

std::wstring RememberedPhoneAddress() {
  // (only an address as the program writes it is taken: a hand-edited value
  // never reaches the command line unchecked)
  if (addressThisRun) return *addressThisRun;
  return PhoneAddressFromText(ReadConfigValue(kWirelessSection, kAddressKey, L""));
}

bool ReconnectWirelessPhone(std::wstring& problem, bool& connected) {
  connected = false;
  const std::wstring address = RememberedPhoneAddress();
  if (address.empty()) return true;
  ConnectOutcome outcome = ConnectOutcome::Failed;
  if (!RunConnect(address, outcome)) return !Quitting();
  connected = outcome == ConnectOutcome::Connected;
  if (!connected) problem = ConnectSentence(outcome, address);
  return true;
}

HMENU CreateReadButtonMenu() {
  HMENU menu = CreatePopupMenu();
  if (!menu) return nullptr;
  const bool remembered = !RememberedPhoneAddress().empty() || RememberedBootloader().has_value();
  AppendMenuW(menu, MF_STRING, kWirelessConnectItem, kWirelessConnectItemText);
  AppendMenuW(menu, MF_STRING, kSwitchToWirelessItem, kSwitchToWirelessItemText);
  AppendMenuW(menu, MF_STRING | (remembered ? 0 : MF_GRAYED), kForgetWirelessItem, kForgetWirelessItemText);
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING, kAllPhonesItem, kAllPhonesItemText);
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING | (AutoReadOn() ? MF_CHECKED : MF_UNCHECKED), kAutoReadItem, kAutoReadItemText);
  return menu;
}

void OnReadButtonMenu(int x, int y) {
  HMENU menu = CreateReadButtonMenu();
  if (!menu) return;
  const UINT picked =
      UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, x, y, 0, mainForm.window, nullptr));
  DestroyMenu(menu);
  if (picked == kWirelessConnectItem) OpenConnectDialog();
  if (picked == kSwitchToWirelessItem) OnSwitchToWireless();
  if (picked == kAllPhonesItem) OnAllPhonesSelected();
  if (picked == kAutoReadItem) OnAutoReadSelected();
  if (picked == kForgetWirelessItem) {
    Forget();
    ForgetBootloader();
    SetMainStatusText(mainForm.window, kForgottenText);
  }
}
