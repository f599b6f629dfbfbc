// More facts of the phone than the eight fields: asked at the end of a read,
// kept with the read's time, and shown in a skinned window of their own with
// "复制" and "重新读取".
#include "app/more_facts_win.h"

#include <commctrl.h>

#include "app/bootloader_win.h"
#include "app/chosen_phone_win.h"
#include "app/copy_fields_win.h"
#include "app/device_handlers_win.h"
#include "app/form_controls_win.h"
#include "app/local_time_win.h"
#include "app/main_window_win.h"
#include "app/popup_window_win.h"
#include "commands/command_runner_win.h"
#include "common/display_scale_win.h"
#include "commands/quitting_win.h"
#include "phone/more_facts.h"
#include "phone/read_diagnosis.h"

const wchar_t kMoreFactsTitle[] = L"更多信息";

namespace {

// The command's completion: no field is judged from it.
constexpr int kMoreFactsStep = 96;

const wchar_t kFactsWindowClass[] = L"QelvoMoreFacts";
const wchar_t kCopyText[] = L"复制";
const wchar_t kReadAgainText[] = L"重新读取";
const wchar_t kNothingYetText[] = L"还没有读取过手机";
const wchar_t kReadingText[] = L"正在读取...";
const wchar_t kBusyText[] = L"正在读取或截图，请稍后再试";
const wchar_t kAskFailedText[] = L"重新读取失败，仍显示上次的信息：";
const wchar_t kNoAnswerText[] = L"手机没有回答";

// CreateFactsControls walks these ids from kFactsList to kFactsNote to set the font, so they stay
// consecutive with those two at the ends.
enum FactsControl { kFactsList = 1, kCopyButton, kReadAgainButton, kFactsNote };

// (the banner's height and every place and size are written for 100%)
constexpr int kBanner = 40;
constexpr SIZE kWindowSize = {460, 540};
constexpr int kCaptionColumnWidth = 130;

// These outlive the window: closing it loses nothing, and the next opening shows them again
// without asking the phone.
std::vector<MoreFact> keptFacts;
std::wstring keptFactsTime;  // when they were asked
std::wstring keptReadTime;   // when the last read ended

HWND factsWindow = nullptr;
PopupFont factsFont;  // the window's controls' font, at its scale

std::wstring Now() { return LocalTimeText(L"%04u-%02u-%02u %02u:%02u:%02u"); }

HWND Child(FactsControl id) { return factsWindow ? GetDlgItem(factsWindow, id) : nullptr; }

void ShowNote(const std::wstring& text) { SetWindowTextW(Child(kFactsNote), text.c_str()); }

// Rebuilds the whole list from keptFacts and resets the note, so a failure text shown there
// disappears. Redrawing is off while the rows change and must be turned on again before the
// repaint.
void FillList() {
  HWND list = Child(kFactsList);
  if (!list) return;
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  for (size_t i = 0; i < keptFacts.size(); ++i) {
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = int(i);
    item.pszText = const_cast<wchar_t*>(keptFacts[i].caption.c_str());
    SendMessageW(list, LVM_INSERTITEMW, 0, LPARAM(&item));
    // The same item now carries the second column: LVM_SETITEMTEXTW takes the row from its wParam
    // and the column from iSubItem.
    item.iSubItem = 1;
    item.pszText = const_cast<wchar_t*>(keptFacts[i].value.c_str());
    SendMessageW(list, LVM_SETITEMTEXTW, i, LPARAM(&item));
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
  ShowNote(keptFacts.empty() ? kNothingYetText : L"读取于 " + keptFactsTime);
}

void CopyFacts() {
  std::vector<std::wstring> captions, values;
  for (const MoreFact& fact : keptFacts) {
    captions.push_back(fact.caption + L":");
    values.push_back(fact.value);
  }
  PutTextOnClipboard(factsWindow, FieldsAsText(captions, values));
}

// Why the last ask got no facts (the facts shown stay); empty when it got them.
std::wstring askProblem;

void ReadAgain() {
  ShowNote(kReadingText);
  EnableWindow(Child(kReadAgainButton), FALSE);
  // (a phone read in its bootloader is asked there again)
  const bool bootloader = LastReadWasBootloader();
  const bool read = bootloader ? AskBootloaderAgain(askProblem) : AskMoreFacts(ChosenPhone());
  if (bootloader && !askProblem.empty()) askProblem = kAskFailedText + askProblem;
  if (Quitting() || !factsWindow) return;
  EnableWindow(Child(kReadAgainButton), TRUE);
  if (!read)
    ShowNote(kBusyText);
  else if (!askProblem.empty())
    ShowNote(askProblem);
  else
    FillList();
}

void AddColumn(HWND list, int index, const wchar_t* title) {
  LVCOLUMNW column = {};
  column.mask = LVCF_TEXT | LVCF_SUBITEM;
  column.pszText = const_cast<wchar_t*>(title);
  column.iSubItem = index;
  SendMessageW(list, LVM_INSERTCOLUMNW, index, LPARAM(&column));
}

// The list's vertical scroll bar, which the value column leaves room for.
int ScrollBarWidth(DisplayScale scale) { return scale.Px(SystemScale().Base(GetSystemMetrics(SM_CXVSCROLL))); }

// Every control's place, the columns' widths and the font, at `scale`.
void LayOutFacts(HWND window, DisplayScale scale) {
  const int listWidth = PlaceListAndRow(window, scale, kWindowSize, kBanner, kFactsList,
                                        {{kCopyButton, 12, 92}, {kReadAgainButton, 100, 196}, {kFactsNote, 208, 0}});
  HWND list = GetDlgItem(window, kFactsList);
  SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, scale.Px(kCaptionColumnWidth));
  SendMessageW(list, LVM_SETCOLUMNWIDTH, 1,
               scale.Px(listWidth - kCaptionColumnWidth - 4) - ScrollBarWidth(scale));
  factsFont.SetOn(window, scale);
}

void CreateFactsControls(HWND window, DisplayScale scale) {
  const HINSTANCE instance = HINSTANCE(GetWindowLongPtrW(window, GWLP_HINSTANCE));
  HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT |
                                                        LVS_SINGLESEL | LVS_NOSORTHEADER | LVS_SHOWSELALWAYS,
                              0, 0, 0, 0, window, HMENU(kFactsList), instance, nullptr);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  AddColumn(list, 0, L"项目");
  AddColumn(list, 1, L"值");
  CreateWindowExW(0, L"BUTTON", kCopyText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, window,
                  HMENU(kCopyButton), instance, nullptr);
  CreateWindowExW(0, L"BUTTON", kReadAgainText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0,
                  window, HMENU(kReadAgainButton), instance, nullptr);
  CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE, 0, 0, 0, 0, window,
                  HMENU(kFactsNote), instance, nullptr);
  LayOutFacts(window, scale);
}

void OnFactsCommand(int id) {
  if (id == kCopyButton || id == kCopyAllItem) CopyFacts();
  if (id == kReadAgainButton) ReadAgain();
}

LRESULT CALLBACK FactsWindowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE:
      factsWindow = w;
      CreateFactsControls(w, CreationScale(lp));
      return 0;
    case WM_COMMAND:
      OnFactsCommand(LOWORD(wp));
      return 0;
    case WM_DPICHANGED:
      LayOutFacts(w, MoveToNewScale(w, wp, lp));
      return 0;
    case WM_CTLCOLORSTATIC:
      SetBkMode(HDC(wp), TRANSPARENT);
      return LRESULT(PopupBrush());
    case WM_DESTROY:
      factsWindow = nullptr;
      factsFont.reset();
      return 0;
    default:
      return DefWindowProcW(w, msg, wp, lp);
  }
}

HWND CreateFactsWindow() {
  INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&icc);
  // beside the main window
  const DisplayScale scale = MainWindowScale();
  RECT main;
  GetWindowRect(mainForm.window, &main);
  return CreateSkinnedPopup(kFactsWindowClass, FactsWindowProc, kMoreFactsTitle, {main.right + scale.Px(8), main.top},
                            kWindowSize, kBanner, scale);
}

}  // namespace

// True means that the command ran, not that facts came: askProblem tells that. The answer is taken
// from the main window's feedback box, so it is read before another command can replace it.
bool AskMoreFacts(const std::wstring& phone) {
  if (Quitting()) return false;
  if (!RunForPhone(kMoreFactsCommand, phone, kMoreFactsStep)) return false;
  const std::wstring output = GetControlText(mainForm.编辑框_反馈);
  // a phone that did not answer leaves the facts as they were, and says why
  askProblem.clear();
  if (PhoneIsGone(output, phone)) {
    askProblem = std::wstring(kAskFailedText) + PhoneGoneText(phone);
    return true;
  }
  if (!PhoneAnsweredMoreFacts(output)) {
    const wchar_t* why = NotReadySentence(JudgeNotReady({output}));
    askProblem = std::wstring(kAskFailedText) + (why ? why : kNoAnswerText);
    return true;
  }
  keptFacts = ParseMoreFacts(output);
  keptFactsTime = Now();
  return true;
}

// keptReadTime stays, since it belongs to the last finished read. An open window is refilled at
// once and turns to an empty list with kNothingYetText.
void ForgetMoreFacts() {
  keptFacts.clear();
  keptFactsTime.clear();
  askProblem.clear();
  if (factsWindow) FillList();
}

void KeepMoreFacts(std::vector<MoreFact> facts) {
  keptFacts = std::move(facts);
  keptFactsTime = Now();
  askProblem.clear();
  if (factsWindow) FillList();
}

void GatherMoreFacts(const std::wstring& phone) {
  if (AskMoreFacts(phone) && factsWindow) FillList();
}

void NoteReadTime() { keptReadTime = Now(); }

// Callers get a reference to the live storage: its contents change with the next answered ask or
// ForgetMoreFacts, so keep a copy for longer use.
const std::vector<MoreFact>& KeptMoreFacts() { return keptFacts; }
const std::wstring& KeptReadTime() { return keptReadTime; }

HWND MoreFactsWindow() { return factsWindow; }

// An open window is reused and brought to the front, so a second selection makes no second window.
void OnMoreFactsSelected() {
  if (!factsWindow && !CreateFactsWindow()) return;
  FillList();
  ShowWindow(factsWindow, SW_SHOWNORMAL);
  SetForegroundWindow(factsWindow);
}
