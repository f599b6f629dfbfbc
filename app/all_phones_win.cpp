// The window of all phones. The list comes from one "adb devices -l"; each
// ready phone is then asked with one command (named in ANDROID_SERIAL, as
// every command of the program names a phone), row by row as the answers
// come, while the window keeps answering. A double click makes a phone the
// chosen one and reads it in the main window.
#include "app/all_phones_win.h"

#include <commctrl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/bootloader_win.h"
#include "app/chosen_phone_win.h"
#include "app/device_handlers_win.h"
#include "app/file_dialog_win.h"
#include "app/form_controls_win.h"
#include "app/local_time_win.h"
#include "app/main_window_win.h"
#include "app/popup_window_win.h"
#include "commands/command_runner_win.h"
#include "commands/quitting_win.h"
#include "commands/runner_gate_win.h"
#include "phone/device_list.h"
#include "phone/phone_roster.h"
#include "report/phones_report.h"
#include "screen/screen_capture_win.h"

const wchar_t kAllPhonesTitle[] = L"所有手机";

namespace {

// The commands' completions: no field is judged from them.
constexpr int kListStep = 94;
constexpr int kPhoneStep = 95;
constexpr int kScreenStep = 93;

const wchar_t kWindowClass[] = L"QelvoAllPhones";
const wchar_t kRefreshText[] = L"刷新";
const wchar_t kSaveAllText[] = L"保存全部报告…";
const wchar_t kSaveDialogTitle[] = L"Qelvo保存全部报告";
const wchar_t kReportProgram[] = L"Qelvo 手机信息查询工具 V1.0";
const wchar_t kListingText[] = L"正在列出手机...";
const wchar_t kBusyText[] = L"正在读取或截图，请稍后再试";
const wchar_t kNoPhoneText[] = L"没有找到手机";
const wchar_t kSaveFailedText[] = L"报告保存失败：";
const wchar_t kNothingToSaveText[] = L"还没有手机可以保存，请先刷新。";
const wchar_t kScreensText[] = L"含截图";
const wchar_t kNoScreenText[] = L"没有截到这部手机的屏幕";
const wchar_t kAskingBootloadersText[] = L"正在询问引导程序模式的手机...";

enum AllPhonesControl { kPhoneList = 1, kRefreshButton, kSaveAllButton, kNote, kScreensBox };

// (the banner's height and every place and size are written for 100%)
constexpr int kBanner = 40;
constexpr SIZE kWindowSize = {880, 420};

// The list's columns: caption and width.
struct Column {
  const wchar_t* caption;
  int width;
};
const Column kColumns[] = {{L"序列号", 140}, {L"型号", 120}, {L"状态", 172}, {L"连接", 110},
                           {L"Android版本", 80}, {L"电池电量", 64}, {L"电池健康度", 72}, {L"是否ROOT", 64}};

std::vector<std::wstring> Cells(const RosterRow& row) {
  return {row.serial, row.model, row.state, row.connection, row.android, row.battery, row.batteryHealth, row.root};
}

HWND window = nullptr;
PopupFont font;  // the window's controls' font, at its scale
std::vector<RosterRow> rows;
std::wstring askedTime;       // when the rows were asked
bool asking = false;          // the phones are being asked (the window's clicks wait)
std::wstring chosenMeanwhile;  // a phone double-clicked while they were

std::wstring Now() { return LocalTimeText(L"%04u-%02u-%02u %02u:%02u:%02u"); }

HWND Child(AllPhonesControl id) { return window ? GetDlgItem(window, id) : nullptr; }

std::wstring noteShown;  // (a window opened again while the phones are asked shows it too)

void ShowNote(const std::wstring& text) {
  noteShown = text;
  SetWindowTextW(Child(kNote), text.c_str());
}

void SetRowCells(HWND list, int index) {
  const std::vector<std::wstring> cells = Cells(rows[size_t(index)]);
  for (size_t c = 0; c < cells.size(); ++c) {
    LVITEMW item = {};
    item.iSubItem = int(c);
    item.pszText = const_cast<wchar_t*>(cells[c].c_str());
    SendMessageW(list, LVM_SETITEMTEXTW, WPARAM(index), LPARAM(&item));
  }
}

void FillList() {
  HWND list = Child(kPhoneList);
  if (!list) return;
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  for (size_t i = 0; i < rows.size(); ++i) {
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = int(i);
    item.pszText = const_cast<wchar_t*>(L"");
    SendMessageW(list, LVM_INSERTITEMW, 0, LPARAM(&item));
    SetRowCells(list, int(i));
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

void EnableButtons(bool enabled) {
  EnableWindow(Child(kRefreshButton), enabled);
  EnableWindow(Child(kSaveAllButton), enabled);
  EnableWindow(Child(kScreensBox), enabled);
}

std::wstring DoneNote() {
  if (rows.empty()) return kNoPhoneText;
  return L"共 " + std::to_wstring(rows.size()) + L" 部手机，读取于 " + askedTime;
}

// Reads a row's phone in the main window: at once, or (while other work runs)
// by the read kept for when it has ended; the work running keeps its phone.
void ReadRowsPhone(const std::wstring& serial) {
  KeepPhoneForNextRead(serial);
  ReadPhone();
}

// A row double-clicked while the window was busy is read once it is done.
void ReadPhoneChosenMeanwhile() {
  if (chosenMeanwhile.empty() || Quitting()) return;
  const std::wstring serial = chosenMeanwhile;
  chosenMeanwhile.clear();
  ReadRowsPhone(serial);
}

// Asks one phone (the chosen phone of the main window stays as it was); false
// when the program is closing.
bool AskPhone(RosterRow& row) {
  const bool completed =
      CommandRunner(kRosterCommand, row.serial, mainForm.编辑框_反馈, mainForm.标签反馈, kPhoneStep);
  if (!completed || Quitting()) return false;
  TakeRosterAnswer(row, GetControlText(mainForm.编辑框_反馈));
  return true;
}

// Lists the phones and asks each ready one, filling the rows as the answers
// come; false when the program is closing.
bool ListAndAsk() {
  if (!CommandRunner(L"adb devices -l", L"", mainForm.编辑框_反馈, mainForm.标签反馈, kListStep) || Quitting())
    return false;
  rows.clear();
  for (const AttachedPhone& phone : ParseDeviceList(GetControlText(mainForm.编辑框_反馈)))
    rows.push_back(RosterRowFromListing(phone));
  FillList();
  size_t ready = 0, asked = 0;
  for (const RosterRow& row : rows) ready += row.ready ? 1 : 0;
  // (the window may be closed while a phone answers: the asking ends there)
  for (size_t i = 0; i < rows.size() && window; ++i) {
    if (!rows[i].ready) continue;
    ShowNote(L"正在读取第 " + std::to_wstring(++asked) + L" / " + std::to_wstring(ready) + L" 部手机：" +
             rows[i].serial);
    if (!AskPhone(rows[i])) return false;
    if (HWND list = Child(kPhoneList)) SetRowCells(list, int(i));
  }
  // phones in their bootloader, which the bridge does not see
  if (window) ShowNote(kAskingBootloadersText);
  for (RosterRow& row : AskBootloadersForRoster()) rows.push_back(std::move(row));
  if (Quitting()) return false;
  FillList();
  askedTime = Now();
  return true;
}

// The runner is held throughout: a read or a capture clicked meanwhile comes
// after it, and so does a read of a row double-clicked meanwhile.
void AskAllPhones() {
  if (asking) return;
  asking = true;
  EnableButtons(false);
  ShowNote(kListingText);
  bool busy = false;
  {
    RunnerSession session;
    busy = !session.acquired();
    if (!busy && !ListAndAsk()) return;  // the program is closing
  }
  asking = false;
  if (window) {
    EnableButtons(true);
    ShowNote(busy ? kBusyText : DoneNote());
  }
  ReadPhoneChosenMeanwhile();
}

// A double click on a row: that phone is read in the main window.
void ReadRow(int index) {
  if (index < 0 || size_t(index) >= rows.size()) return;
  // (a phone in its bootloader is no phone of the bridge: a read finds it
  // when no phone is attached)
  if (IsBootloaderRow(rows[size_t(index)])) return;
  if (asking) {
    chosenMeanwhile = rows[size_t(index)].serial;
    return;
  }
  ReadRowsPhone(rows[size_t(index)].serial);
}

// Each phone that answered is captured, one after another, for the report;
// a phone without a picture keeps an empty one. False when the program is
// closing or the runner was busy.
bool CaptureScreens(std::vector<CheckedPng>& screens, std::vector<bool>& captured) {
  screens.assign(rows.size(), CheckedPng());
  captured.assign(rows.size(), false);
  RunnerSession session;
  if (!session.acquired()) return false;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].ready || rows[i].gone) continue;
    if (window) ShowNote(L"正在截图：" + rows[i].serial);
    captured[i] = CapturePhoneScreen(rows[i].serial, mainForm.编辑框_反馈, mainForm.标签反馈, kScreenStep, screens[i]);
    if (Quitting()) return false;
  }
  return true;
}

PhonesReport ReportOfRows(const std::vector<CheckedPng>& screens, const std::vector<bool>& captured) {
  PhonesReport report;
  for (size_t i = 0; i < rows.size(); ++i) {
    const RosterRow& row = rows[i];
    PhoneSection section;
    section.title = row.model + L" (" + row.serial + L")";
    const std::vector<std::wstring> cells = Cells(row);
    for (size_t c = 0; c < cells.size(); ++c) section.fields.push_back({kColumns[c].caption, cells[c]});
    for (const MoreFact& fact : row.facts) section.facts.push_back({fact.caption, fact.value});
    if (i < captured.size() && captured[i])
      section.screen = &screens[i];
    else if (!captured.empty())
      section.noScreen = kNoScreenText;
    report.phones.push_back(section);
  }
  report.readTime = askedTime;
  report.program = kReportProgram;
  return report;
}

void SaveAll() {
  // (its button is off while the phones are asked; a click that came before
  // never saves a half-asked list)
  if (asking) return;
  if (rows.empty()) {
    MessageBoxW(window, kNothingToSaveText, kNoticeTitle, MB_OK | MB_ICONINFORMATION);
    return;
  }
  const std::wstring name = L"所有手机_" + LocalTimeText(L"%04u%02u%02u-%02u%02u%02u") + L".html";
  FileDialogRequest request;
  request.owner = window;
  request.title = kSaveDialogTitle;
  request.filter = L"网页报告 (*.html)\0*.html;*.htm\0表格 (*.csv)\0*.csv\0";
  request.fileName = name.c_str();
  request.defaultExtension = L"html";
  const std::wstring file = AskForFileToSave(request);
  if (file.empty()) return;
  // the screens, when asked, are captured now: each phone's as it is at the save
  std::vector<CheckedPng> screens;
  std::vector<bool> captured;
  if (SendMessageW(Child(kScreensBox), BM_GETCHECK, 0, 0) == BST_CHECKED) {
    asking = true;
    EnableButtons(false);
    const bool done = CaptureScreens(screens, captured);
    if (Quitting()) return;
    asking = false;
    if (window) {
      EnableButtons(true);
      ShowNote(done ? DoneNote() : kBusyText);
    }
    if (!done) {
      ReadPhoneChosenMeanwhile();
      return;
    }
  }
  std::string why;
  if (!WritePhonesReport(std::filesystem::path(file), ReportOfRows(screens, captured), &why))
    ShowSaveFailed(window, kSaveFailedText, why);
  ReadPhoneChosenMeanwhile();
}

// Every control's place, the columns' widths and the font, at `scale`.
void LayOut(HWND w, DisplayScale scale) {
  PlaceListAndRow(w, scale, kWindowSize, kBanner, kPhoneList,
                  {{kRefreshButton, 12, 92}, {kSaveAllButton, 100, 220}, {kScreensBox, 228, 298}, {kNote, 306, 0}});
  HWND list = GetDlgItem(w, kPhoneList);
  for (int c = 0; c < int(sizeof(kColumns) / sizeof(kColumns[0])); ++c)
    SendMessageW(list, LVM_SETCOLUMNWIDTH, WPARAM(c), scale.Px(kColumns[c].width));
  font.SetOn(w, scale);
}

void CreateControls(HWND w, DisplayScale scale) {
  const HINSTANCE instance = HINSTANCE(GetWindowLongPtrW(w, GWLP_HINSTANCE));
  HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT |
                                                        LVS_SINGLESEL | LVS_NOSORTHEADER | LVS_SHOWSELALWAYS,
                              0, 0, 0, 0, w, HMENU(kPhoneList), instance, nullptr);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  for (int c = 0; c < int(sizeof(kColumns) / sizeof(kColumns[0])); ++c) {
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_SUBITEM;
    column.pszText = const_cast<wchar_t*>(kColumns[c].caption);
    column.iSubItem = c;
    SendMessageW(list, LVM_INSERTCOLUMNW, WPARAM(c), LPARAM(&column));
  }
  CreateWindowExW(0, L"BUTTON", kRefreshText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, w,
                  HMENU(kRefreshButton), instance, nullptr);
  CreateWindowExW(0, L"BUTTON", kSaveAllText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, w,
                  HMENU(kSaveAllButton), instance, nullptr);
  CreateWindowExW(0, L"BUTTON", kScreensText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 0, 0, 0, w,
                  HMENU(kScreensBox), instance, nullptr);
  CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE | SS_ENDELLIPSIS, 0, 0, 0, 0,
                  w, HMENU(kNote), instance, nullptr);
  LayOut(w, scale);
}

void OnCommand(int id) {
  if (id == kRefreshButton) AskAllPhones();
  if (id == kSaveAllButton) SaveAll();
}

LRESULT OnNotify(const NMHDR* header) {
  if (header->idFrom == kPhoneList && header->code == NM_DBLCLK)
    ReadRow(reinterpret_cast<const NMITEMACTIVATE*>(header)->iItem);
  return 0;
}

LRESULT CALLBACK AllPhonesWindowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE:
      window = w;
      CreateControls(w, CreationScale(lp));
      return 0;
    case WM_COMMAND:
      OnCommand(LOWORD(wp));
      return 0;
    case WM_DPICHANGED:
      LayOut(w, MoveToNewScale(w, wp, lp));
      return 0;
    case WM_NOTIFY:
      return OnNotify(reinterpret_cast<const NMHDR*>(lp));
    case WM_CTLCOLORSTATIC:
      SetBkMode(HDC(wp), TRANSPARENT);
      return LRESULT(PopupBrush());
    case WM_DESTROY:
      window = nullptr;
      font.reset();
      return 0;
    default:
      return DefWindowProcW(w, msg, wp, lp);
  }
}

HWND CreateAllPhonesWindow() {
  INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&icc);
  // beside the main window, whose fields a double click fills, as far as the
  // work area lets it
  const DisplayScale scale = MainWindowScale();
  RECT main;
  GetWindowRect(mainForm.window, &main);
  return CreateSkinnedPopup(kWindowClass, AllPhonesWindowProc, kAllPhonesTitle, {main.right + scale.Px(8), main.top},
                            kWindowSize, kBanner, scale);
}

}  // namespace

HWND AllPhonesWindow() { return window; }

HWND ShowAllPhonesWindow() {
  if (!window && !CreateAllPhonesWindow()) return nullptr;
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
  FillList();
  return window;
}

void OnAllPhonesSelected() {
  if (!ShowAllPhonesWindow()) return;
  if (!asking) {
    AskAllPhones();
    return;
  }
  // opened again while it asks: the rows asked so far, the rest as they come,
  // and its buttons once the asking has ended
  EnableButtons(false);
  ShowNote(noteShown);
}
