#include "app/main_window_win.h"

#include <commctrl.h>
#include <windowsx.h>

#include <map>
#include <memory>
#include <utility>

#include "app/auto_read_win.h"
#include "app/copy_fields_win.h"
#include "app/device_notify_win.h"
#include "app/form_controls_win.h"
#include "app/skin_setup_win.h"
#include "app/wireless_win.h"
#include "common/display_scale_win.h"
#include "common/scoped_win.h"
#include "screen/auto_refresh_win.h"
#include "skin/engine/frame_scale_win.h"
#include "screen/screen_capture_win.h"

MainForm mainForm;
const wchar_t kMainWindowClass[] = L"QelvoMainWindow";

namespace {

MainWindowEvents events;
// the scale that the window is laid out at
DisplayScale windowScale;
std::map<int, HWND> controlsById;
// The window's fonts at its scale, made again at each new scale.
struct WindowFonts {
  explicit WindowFonts(DisplayScale scale);
  GdiObject caption, value, gui;
};
std::unique_ptr<WindowFonts> fonts;
HBRUSH windowBrush = nullptr;
// the window's registration for the phones' interfaces, from its creation to its end
DeviceNotification phoneInterfaces;

HFONT SongFont(int pixels) {
  // A negative height asks for the character height in pixels; a positive one would mean the cell
  // height with its internal leading.
  return CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"宋体");
}

HFONT GuiFont(DisplayScale scale) {
  const LOGFONTW font = GuiFontAt(scale);
  return CreateFontIndirectW(&font);
}

WindowFonts::WindowFonts(DisplayScale scale)
    : caption(SongFont(scale.Px(14))), value(SongFont(scale.Px(12))), gui(GuiFont(scale)) {}

HFONT FontOf(const ControlSpec& c) {
  switch (c.font) {
    case LabelFont::Caption14: return HFONT(fonts->caption.get());
    case LabelFont::Value12: return HFONT(fonts->value.get());
    case LabelFont::Default: break;
  }
  return HFONT(fonts->gui.get());
}

// The scale for the monitor at `place`, at most `wanted`, at which the whole
// window fits its work area.
DisplayScale FittingScale(DisplayScale wanted, const RECT& place) {
  MONITORINFO monitor = {sizeof monitor};
  if (!GetMonitorInfoW(MonitorFromRect(&place, MONITOR_DEFAULTTONEAREST), &monitor)) return wanted;
  const RECT& work = monitor.rcWork;
  return FittingScale(wanted, work.right - work.left, work.bottom - work.top);
}

// Makes the closed combo box `height` tall: its field is sized so that field
// and frame together fit (the frame's thickness differs between systems).
void FitClosedComboHeight(HWND combo, int height) {
  // The 6 is a first guess for the frame, corrected by measuring. For a height of 20 the field
  // starts at 14; if the box comes out 22 tall, the second pass sets 12.
  int field = height - 6;
  for (int attempt = 0; attempt < 2; ++attempt) {
    // The index -1 addresses the closed box's field instead of the list items.
    SendMessageW(combo, CB_SETITEMHEIGHT, WPARAM(-1), field);
    RECT r;
    GetWindowRect(combo, &r);
    const int actual = r.bottom - r.top;
    if (actual == height) break;
    field -= actual - height;
  }
}

HWND CreateControl(HWND owner, HINSTANCE instance, const ControlSpec& c) {
  HWND parent = c.parent ? controlsById[c.parent] : owner;
  DWORD style = WS_CHILD | (c.visible ? WS_VISIBLE : 0);
  const wchar_t* cls = nullptr;
  int height = c.height;
  switch (c.kind) {
    case ControlKind::PushButton:
      cls = WC_BUTTONW;
      style |= BS_PUSHBUTTON | WS_TABSTOP;
      break;
    case ControlKind::GroupBox:
      cls = WC_BUTTONW;
      style |= BS_GROUPBOX | WS_CLIPCHILDREN;
      break;
    case ControlKind::DrawingPanel:
      cls = kDrawingPanelClass;
      break;
    case ControlKind::EditBox:
      cls = WC_EDITW;
      style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_BORDER;
      break;
    case ControlKind::Label:
      cls = kLabelClass;
      break;
    case ControlKind::Line:
      cls = kLineClass;
      break;
    case ControlKind::ComboBox:
      cls = WC_COMBOBOXW;
      style |= CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
      height = 200;  // room for the drop-down list; the closed box is set below
      break;
  }
  HWND w = CreateWindowExW(0, cls, c.text.c_str(), style, c.x, c.y, c.width, height, parent,
                           reinterpret_cast<HMENU>(intptr_t(c.id)), instance, nullptr);
  controlsById[c.id] = w;
  switch (c.kind) {
    case ControlKind::Label:
      SetLabelBackColor(w, kMainWindowColor);
      SetLabelTextColor(w, c.textColor);
      break;
    case ControlKind::Line:
      SetLabelBackColor(w, kMainWindowColor);
      SetLineColor(w, c.textColor);
      break;
    case ControlKind::DrawingPanel:
      PanelSetBackColor(w, kMainWindowColor);
      break;
    case ControlKind::EditBox:
      // command output can be long: lift the edit box's 32K default limit
      SendMessageW(w, EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
      break;
    case ControlKind::ComboBox:
      for (const std::wstring& item : SkinComboItems()) SendMessageW(w, CB_ADDSTRING, 0, LPARAM(item.c_str()));
      SendMessageW(w, CB_SETCURSEL, 0, 0);
      break;
    default:
      break;
  }
  return w;
}

// Every control at its place and size and in its font at `scale` (the form's
// numbers are those of 100%), the window's size too, and the skin's frame.
void LayOutAtScale(HWND window, DisplayScale scale) {
  windowScale = scale;
  auto next = std::make_unique<WindowFonts>(scale);
  std::swap(fonts, next);
  for (const ControlSpec& c : MainWindowControls()) {
    HWND w = controlsById[c.id];
    if (!w) continue;
    const int x = scale.Px(c.x), y = scale.Px(c.y);
    const int width = scale.Px(c.x + c.width) - x, height = scale.Px(c.y + c.height) - y;
    // (a combo box's height has room for its list; the closed box is set below)
    MoveWindow(w, x, y, width, c.kind == ControlKind::ComboBox ? scale.Px(200) : height, FALSE);
    if (HFONT font = FontOf(c)) SendMessageW(w, WM_SETFONT, WPARAM(font), FALSE);
    if (c.kind == ControlKind::ComboBox) FitClosedComboHeight(w, height);
  }
  SetFrameDpi(window, scale.dpi);
  SetWindowPos(window, nullptr, 0, 0, scale.Px(kMainWindowWidth), scale.Px(kMainWindowHeight),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(window, nullptr, TRUE);
  // (the old fonts go once no control has them)
  next.reset();
}

// Moves the window, as little as it takes, into the work area of its monitor.
void KeepInWorkArea(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  MONITORINFO monitor = {sizeof monitor};
  if (!GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const RECT& work = monitor.rcWork;
  int x = r.left, y = r.top;
  if (r.right > work.right) x -= r.right - work.right;
  if (r.bottom > work.bottom) y -= r.bottom - work.bottom;
  if (x < work.left) x = work.left;
  if (y < work.top) y = work.top;
  if (x != r.left || y != r.top) SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window went to a monitor of another scale: laid out again at it, at the
// place that the system suggests.
void OnDpiChanged(HWND window, int dpi, const RECT* suggested) {
  RECT place = suggested ? *suggested : RECT{};
  if (!suggested) GetWindowRect(window, &place);
  LayOutAtScale(window, FittingScale(DisplayScale{dpi}, place));
  SetWindowPos(window, nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  KeepInWorkArea(window);
}

void CreateHiddenMenu() {
  mainForm.hiddenMenu = CreateMenu();
  mainForm.自动更新截图 = CreatePopupMenu();
  // The item's id arrives in OnCommand when the user picks it.
  AppendMenuW(mainForm.自动更新截图, MF_STRING | MF_ENABLED | MF_UNCHECKED, kAutoRefreshItem,
              kAutoRefreshItemText);
  AppendMenuW(mainForm.hiddenMenu, MF_POPUP, UINT_PTR(mainForm.自动更新截图), kHiddenMenuTitle);
}

void CreateControls(HWND window, HINSTANCE instance) {
  for (const ControlSpec& c : MainWindowControls()) CreateControl(window, instance, c);
  RECT place;
  GetWindowRect(window, &place);
  LayOutAtScale(window, FittingScale(WindowScale(window), place));
  KeepInWorkArea(window);
  mainForm.window = window;
  mainForm.按钮_读取信息 = controlsById[kReadInfoButton];
  mainForm.按钮_屏幕截图 = controlsById[kSaveScreenButton];
  mainForm.按钮_刷新屏幕 = controlsById[kRefreshScreenButton];
  mainForm.按钮1 = controlsById[kMenuButton];
  mainForm.分组框1 = controlsById[kGroupBox];
  mainForm.画板1 = controlsById[kDrawingPanel];
  mainForm.编辑框_反馈 = controlsById[kFeedbackEdit];
  mainForm.标签反馈 = controlsById[kFeedbackLabel];
  mainForm.手机型号 = controlsById[kValueModel];
  mainForm.bootloader = controlsById[kValueBootloader];
  mainForm.厂商 = controlsById[kValueMaker];
  mainForm.是否ROOT = controlsById[kValueRoot];
  mainForm.Android版本 = controlsById[kValueAndroid];
  mainForm.内部版本 = controlsById[kValueKernel];
  mainForm.CID = controlsById[kValueCid];
  mainForm.RADIO = controlsById[kValueRadio];
  mainForm.组合框_皮肤设置 = controlsById[kSkinCombo];
  CreateHiddenMenu();
  SetLabelFeedbackHandler(mainForm.标签反馈, events.onFeedback);
}

// An event that was not set is null and is passed over.
void Call(void (*handler)()) {
  if (handler) handler();
}

// Buttons and the combo box report several notifications, so their code is checked. Menu picks
// carry no such code, so their cases act on the id alone.
void OnCommand(HWND, int id, int code) {
  switch (id) {
    case kReadInfoButton:
      if (code == BN_CLICKED) Call(events.onReadInfoClicked);
      break;
    case kSaveScreenButton:
      if (code == BN_CLICKED) Call(events.onSaveScreenshotClicked);
      break;
    case kRefreshScreenButton:
      if (code == BN_CLICKED) Call(events.onRefreshScreenClicked);
      break;
    case kMenuButton:
      if (code == BN_CLICKED) OnMenuButtonClicked();
      break;
    case kSkinCombo:
      if (code == CBN_SELCHANGE) Call(events.onSkinSelected);
      break;
    case kAutoRefreshItem:
      Call(events.onAutoRefreshSelected);
      break;
    case kCopyAllItem:
      OnCopyAllFields();
      break;
  }
}

// A right click on a field (a label passes it on to its parent) or on the read button.
void OnContextMenu(HWND clicked, int x, int y) {
  // The null test matters: before the controls exist the form's handle may be null too, and two
  // nulls would compare equal.
  const bool readButton = clicked && clicked == mainForm.按钮_读取信息;
  if (!clicked || (!readButton && !IsFieldControl(GetDlgCtrlID(clicked)))) return;
  if (x == -1 && y == -1) {
    // from the keyboard: below the control's top-left corner
    RECT r;
    GetWindowRect(clicked, &r);
    x = r.left;
    y = r.bottom;
  }
  if (readButton)
    OnReadButtonMenu(x, y);
  else
    OnFieldsContextMenu(x, y);
}

LRESULT OnCountAsked(WPARAM which) {
  switch (which) {
    case kCountOfRefreshWorkers: return LiveRefreshWorkers();
    case kCountOfDecodedScreens: return LRESULT(DecodedScreens());
    case kCountOfArrivalWaits: return ArrivalWaitsNow();
    case kAutoReadOn: return AutoReadOn() ? 1 : 0;
  }
  return -1;
}

// Answers by sending WM_COPYDATA back to the asker, so the text must stay valid just until that
// call returns. The asker receives it before its own query returns.
LRESULT OnStatusTextAsked(HWND w, HWND asker) {
  const std::wstring& text = MainStatusText();
  COPYDATASTRUCT data = {};
  // The size is in bytes and leaves out the terminator: 5 characters make 10 bytes, and the
  // receiver must take the length from here.
  data.cbData = DWORD(text.size() * sizeof(wchar_t));
  data.lpData = const_cast<wchar_t*>(text.data());
  return IsWindow(asker) ? SendMessageW(asker, WM_COPYDATA, WPARAM(w), LPARAM(&data)) : 0;
}

// A phone's interface came or went; every other change is the system's.
LRESULT OnDeviceChange(HWND w, WPARAM wp, LPARAM lp) {
  const std::optional<PhoneInterfaceChange> change = PhoneInterfaceChangeOf(wp, lp);
  if (!change) return DefWindowProcW(w, WM_DEVICECHANGE, wp, lp);
  if (change->arrived && events.onPhoneArrived) events.onPhoneArrived(change->path);
  if (!change->arrived && events.onPhoneRemoved) events.onPhoneRemoved(change->path);
  return TRUE;
}

void OnTimer(UINT_PTR id) {
  if (id == kArrivalTimer) Call(events.onArrivalTimer);
}

LRESULT CALLBACK MainWindowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE:
      CreateControls(w, reinterpret_cast<CREATESTRUCTW*>(lp)->hInstance);
      phoneInterfaces.reset(RegisterForPhoneInterfaces(w));
      return 0;
    case WM_DEVICECHANGE:
      return OnDeviceChange(w, wp, lp);
    case WM_DPICHANGED:
      OnDpiChanged(w, LOWORD(wp), reinterpret_cast<const RECT*>(lp));
      return 0;
    case WM_TIMER:
      OnTimer(wp);
      return 0;
    case WM_COMMAND:
      OnCommand(w, LOWORD(wp), HIWORD(wp));
      return 0;
    case WM_CONTEXTMENU:
      OnContextMenu(reinterpret_cast<HWND>(wp), GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
      return 0;
    case kPendingClicksMessage:
      Call(events.onPendingClicks);
      return 0;
    case kCountMessage:
      return OnCountAsked(wp);
    case kStatusTextMessage:
      return OnStatusTextAsked(w, reinterpret_cast<HWND>(wp));
    case WM_DESTROY:
      phoneInterfaces.reset();
      KillTimer(w, kArrivalTimer);
      Call(events.onClosing);
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(w, msg, wp, lp);
  }
}

}  // namespace

void SetMainWindowEvents(const MainWindowEvents& e) {
  events = e;
  // The other events are read from the struct when they happen; the label keeps its own copy of
  // the handler and needs this update.
  if (mainForm.标签反馈) SetLabelFeedbackHandler(mainForm.标签反馈, events.onFeedback);
}

HWND CreateMainWindow(HINSTANCE instance) {
  INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  // The control classes must exist first, because WM_CREATE makes the children inside the
  // CreateWindowExW call below.
  RegisterFormControlClasses(instance);
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof(wc);
  // When the class is already registered, the existing brush and registration serve again.
  if (!GetClassInfoExW(instance, kMainWindowClass, &wc)) {
    windowBrush = CreateSolidBrush(kMainWindowColor);
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = MainWindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = windowBrush;
    wc.hIcon = LoadIconW(instance, L"DEFAULT_ICON");
    wc.lpszClassName = kMainWindowClass;
    RegisterClassExW(&wc);
  }
  // Drops handles of an earlier window before WM_CREATE enters the new ones.
  controlsById.clear();
  return CreateWindowExW(0, kMainWindowClass, kMainWindowTitle,
                         WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN,
                         kMainWindowX, kMainWindowY, kMainWindowWidth, kMainWindowHeight, nullptr, nullptr,
                         instance, nullptr);
}

DisplayScale MainWindowScale() { return windowScale; }

// Searches with find, since operator[] would add a null entry for an unknown id.
HWND FormControl(ControlId id) {
  auto it = controlsById.find(id);
  return it == controlsById.end() ? nullptr : it->second;
}

void OnMenuButtonClicked() {
  POINT cursor;
  GetCursorPos(&cursor);
  const Point at = MenuPopupOrigin({int(cursor.x), int(cursor.y)}, windowScale);
  TrackPopupMenu(mainForm.自动更新截图, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0,
                 mainForm.window, nullptr);
}
