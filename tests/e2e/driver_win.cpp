/*
 * Operates the program's window from another process as a user would: mouse and keys go in through
 * SendInput, and results come back through window messages, the clipboard and the screen's pixels.
 * An action typically finds a control by its id, clicks its middle, then polls with WaitUntil
 * until the window shows the effect, and gives false when that does not happen in time. Cursor,
 * keyboard focus and clipboard belong to the whole desktop, so these calls must run one after
 * another.
 */
#include "tests/e2e/driver_win.h"

#include <commctrl.h>

#include "common/scoped_win.h"
#include "common/top_down_dib_win.h"

#include <cwchar>
#include <vector>

namespace driver {

// Compared whole with window titles to find the main window, so it has to equal the program's
// title exactly.
const wchar_t kTitle[] = L"Qelvo安卓手机信息查询工具V1.0";

// Read from the environment once and then kept. An unset variable, text that is no number and
// values outside 1 to 100 all give 1.
DWORD TimeScale() {
  static const DWORD scale = [] {
    wchar_t text[16] = {};
    const DWORD n = GetEnvironmentVariableW(L"QELVO_TIME_SCALE", text, 16);
    // A count of 16 or more means that the value did not fit, and the buffer is then not used.
    const long value = n > 0 && n < 16 ? wcstol(text, nullptr, 10) : 1;
    return value >= 1 && value <= 100 ? DWORD(value) : DWORD(1);
  }();
  return scale;
}

namespace {

constexpr int kReadButtonId = 1001;

struct Found {
  DWORD processId;
  HWND window;
};

// EnumWindows calls this for each top-level window and passes the Found to fill. FALSE ends the
// search at the first match; hidden windows with the same title are passed over.
BOOL CALLBACK FindVisibleMain(HWND w, LPARAM p) {
  wchar_t title[128] = {};
  GetWindowTextW(w, title, 128);
  if (lstrcmpW(title, kTitle) == 0 && IsWindowVisible(w)) {
    reinterpret_cast<Found*>(p)->window = w;
    return FALSE;
  }
  return TRUE;
}

// The event happens wherever the cursor is, so callers place the cursor first. SendInput gives the
// number of events it inserted, and 0 means the input was blocked.
bool MouseButton(DWORD flags) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  return SendInput(1, &input, sizeof(input)) == 1;
}

bool Key(WORD key, bool down) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  return SendInput(1, &input, sizeof(input)) == 1;
}

// The pause gives the receiving window time to handle one key before the next arrives.
bool Tap(WORD key) {
  const bool ok = Key(key, true) && Key(key, false);
  Sleep(50);
  return ok;
}

// #32768 is the system's window class for popup menus. The search covers the whole desktop, not
// one program.
HWND VisibleMenu() {
  HWND menu = FindWindowW(L"#32768", nullptr);
  return menu && IsWindowVisible(menu) ? menu : nullptr;
}

}  // namespace

// Items count from 1. A menu just opened has no item selected, so item 3 takes three Downs and
// Enter; item 0 closes the menu with Escape and chooses nothing.
bool ChooseMenuItem(int item, DWORD timeoutMs) {
  HWND menu = nullptr;
  if (!WaitUntil([&] { return (menu = VisibleMenu()) != nullptr; }, timeoutMs)) return false;
  Sleep(200);
  for (int i = 0; i < item; ++i)
    if (!Tap(VK_DOWN)) return false;
  if (!Tap(item > 0 ? VK_RETURN : VK_ESCAPE)) return false;
  // The handle was kept from the first wait, so this watches the same menu and not another that
  // may open meanwhile.
  return WaitUntil([&] { return !IsWindowVisible(menu); }, timeoutMs);
}

// Items count from 1 here too, but the list opens on its current choice. Home makes the start
// known, so item 3 is Home, two Downs and Enter, and the selected index must then be 2.
bool ChooseComboItem(HWND combo, int item, DWORD timeoutMs) {
  if (item < 1 || !Click(combo)) return false;
  if (!WaitUntil([&] { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }, timeoutMs)) return false;
  Sleep(200);
  if (!Tap(VK_HOME)) return false;
  for (int i = 1; i < item; ++i)
    if (!Tap(VK_DOWN)) return false;
  if (!Tap(VK_RETURN)) return false;
  return WaitUntil(
      [&] { return !SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) && SendMessageW(combo, CB_GETCURSEL, 0, 0) == item - 1; },
      timeoutMs);
}

bool PressKey(WORD key) { return Tap(key); }

bool PressCtrlC() {
  const bool ok = Key(VK_CONTROL, true) && Tap('C');
  // The release stands on the left so that it happens even when the tap failed; a Control key left
  // down would change all later input.
  return Key(VK_CONTROL, false) && ok;
}

namespace {

// A real right click at the middle of a visible window.
bool RightClickMiddle(HWND window) {
  if (!window || !IsWindowVisible(window)) return false;
  RECT r;
  // GetWindowRect gives screen coordinates, which SetCursorPos takes, so nothing needs converting.
  GetWindowRect(window, &r);
  if (!SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2)) return false;
  Sleep(30);
  return MouseButton(MOUSEEVENTF_RIGHTDOWN) && MouseButton(MOUSEEVENTF_RIGHTUP);
}

}  // namespace

bool RightClickMenuItem(HWND window, int item, DWORD timeoutMs) {
  return RightClickMiddle(window) && ChooseMenuItem(item, timeoutMs);
}

// Chooses with the mouse where ChooseMenuItem uses the keyboard. The menu's disappearance is taken
// as the sign that the click arrived.
bool RightClickFirstMenuItem(HWND window, DWORD timeoutMs) {
  if (!RightClickMiddle(window)) return false;
  RECT r;
  HWND menu = nullptr;
  if (!WaitUntil([&] { return (menu = VisibleMenu()) != nullptr; }, timeoutMs)) return false;
  Sleep(200);
  // the menu has one item: its middle is a few pixels below the menu's top
  GetWindowRect(menu, &r);
  if (!SetCursorPos((r.left + r.right) / 2, r.top + 10)) return false;
  Sleep(100);
  if (!MouseButton(MOUSEEVENTF_LEFTDOWN) || !MouseButton(MOUSEEVENTF_LEFTUP)) return false;
  return WaitUntil([&] { return !IsWindowVisible(menu); }, timeoutMs);
}

// On failure the text is left as it was. The clipboard owns the data, so the characters are copied
// while locked and the handle is not freed; closing matters because other programs cannot open the
// clipboard until then.
bool ClipboardText(std::wstring& text) {
  if (!OpenClipboard(nullptr)) return false;
  bool found = false;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const wchar_t* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      found = true;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return found;
}

bool StartProgram(const std::wstring& exePath, PROCESS_INFORMATION& process) {
  // CreateProcessW may write into the command line, so it gets a modifiable string. The quotes
  // keep a path with spaces in one argument.
  std::wstring line = L"\"" + exePath + L"\"";
  STARTUPINFOW si = {sizeof(si)};
  // Cleared first, so that StopProgram has nothing to do after a failed start. After a successful
  // one the caller owns both handles until StopProgram closes them.
  process = {};
  return CreateProcessW(exePath.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &process);
}

void StopProgram(PROCESS_INFORMATION& process) {
  if (!process.hProcess) return;
  Found found = {process.dwProcessId, nullptr};
  EnumWindows(FindVisibleMain, LPARAM(&found));
  // Posted, not sent, so a window that no longer answers cannot block here. The program has 10
  // seconds to end by itself before it is terminated.
  if (found.window) PostMessageW(found.window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  // Clearing the handles makes a second call return at once and not close them twice.
  process = {};
}

// Enumerates anew at each poll, since the window may not exist yet, and gives null when the time
// is up.
HWND WaitForMainWindow(DWORD timeoutMs) {
  Found found = {0, nullptr};
  WaitUntil(
      [&] {
        EnumWindows(FindVisibleMain, LPARAM(&found));
        return found.window != nullptr;
      },
      timeoutMs);
  return found.window;
}

HWND Control(HWND mainWindow, int id) {
  HWND direct = GetDlgItem(mainWindow, id);
  if (direct) return direct;
  // the drawing panel sits inside the group box
  HWND child = nullptr;
  // Passing the previous child back in walks through the siblings one by one. The search ends one
  // level down: a control nested deeper is not found.
  while ((child = FindWindowExW(mainWindow, child, nullptr, nullptr)) != nullptr)
    if (HWND inner = GetDlgItem(child, id)) return inner;
  return nullptr;
}

// The point is in client coordinates. Hidden and disabled windows are refused before the cursor
// moves.
bool ClickAt(HWND window, int x, int y) {
  if (!window || !IsWindowVisible(window) || !IsWindowEnabled(window)) return false;
  POINT p = {x, y};
  ClientToScreen(window, &p);
  if (!SetCursorPos(p.x, p.y)) return false;
  // nothing may cover the point: the click must reach this window
  HWND hit = WindowFromPoint(p);
  // A descendant under the point is accepted, because a composite control is partly covered by its
  // own children.
  if (hit != window && !IsChild(window, hit)) return false;
  Sleep(30);
  if (!MouseButton(MOUSEEVENTF_LEFTDOWN)) return false;
  Sleep(30);
  return MouseButton(MOUSEEVENTF_LEFTUP);
}

namespace {

// Memory in another process for one message's buffer, freed on scope exit.
class RemoteBuffer {
 public:
  // Opens the process that owns the window and reserves memory there. When either step fails,
  // address_ stays null, which ok() reports, and the destructor releases whatever was obtained.
  RemoteBuffer(HWND window, size_t size) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (process_) address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  }
  ~RemoteBuffer() {
    // Freed before the handle is closed, since the call needs it. MEM_RELEASE requires a size of 0
    // and frees the whole block.
    if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
  }
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;
  bool ok() const { return address_ != nullptr; }
  // The address is valid only in the other process: it may go into a message or to Read and Write,
  // but must not be dereferenced here.
  char* at(size_t offset) const { return static_cast<char*>(address_) + offset; }
  bool Write(size_t offset, const void* data, size_t size) const {
    return WriteProcessMemory(process_, at(offset), data, size, nullptr) != FALSE;
  }
  bool Read(size_t offset, void* data, size_t size) const {
    return ReadProcessMemory(process_, at(offset), data, size, nullptr) != FALSE;
  }

 private:
  HANDLE process_ = nullptr;
  void* address_ = nullptr;
};

}  // namespace

// Windows does not carry the memory behind a list view message over to another process, so the
// LVITEMW and its text buffer both lie in the list's process: the structure at offset 0, the text
// right behind it. Both processes need the same pointer size for the layout to agree.
std::wstring ListViewCell(HWND list, int row, int column) {
  constexpr int kChars = 1024;
  RemoteBuffer buffer(list, sizeof(LVITEMW) + kChars * sizeof(wchar_t));
  if (!buffer.ok()) return L"";
  LVITEMW item = {};
  item.iSubItem = column;
  item.pszText = reinterpret_cast<wchar_t*>(buffer.at(sizeof(LVITEMW)));
  item.cchTextMax = kChars;
  if (!buffer.Write(0, &item, sizeof(item))) return L"";
  const LRESULT n = SendMessageW(list, LVM_GETITEMTEXTW, WPARAM(row), LPARAM(buffer.at(0)));
  // The message gives the count of characters without the closing null. Only 1 to 1023 is used;
  // anything else yields an empty text.
  std::wstring text(size_t(n > 0 && n < kChars ? n : 0), L'\0');
  if (!text.empty() && !buffer.Read(sizeof(LVITEMW), &text[0], text.size() * sizeof(wchar_t))) return L"";
  return text;
}

bool ListViewRowRect(HWND list, int row, RECT& rect) {
  RemoteBuffer buffer(list, sizeof(RECT));
  // The message takes the wanted part of the row from the rectangle's left field and then
  // overwrites the whole rectangle with the answer, in the list's client coordinates.
  rect = {LVIR_BOUNDS};
  return buffer.ok() && buffer.Write(0, &rect, sizeof(rect)) &&
         SendMessageW(list, LVM_GETITEMRECT, WPARAM(row), LPARAM(buffer.at(0))) && buffer.Read(0, &rect, sizeof(rect));
}

bool DoubleClickAt(HWND window, int x, int y) {
  if (!ClickAt(window, x, y)) return false;
  // Follows at once and without moving the cursor, so the system joins it with the first click
  // into a double click.
  return MouseButton(MOUSEEVENTF_LEFTDOWN) && MouseButton(MOUSEEVENTF_LEFTUP);
}

// Unlike ClickAt it checks nothing and reports nothing, so it can also click where a disabled or
// covered window lies; the input then goes to whatever is at that point.
void RawClick(HWND window) {
  RECT r;
  GetClientRect(window, &r);
  POINT p = {r.right / 2, r.bottom / 2};
  ClientToScreen(window, &p);
  SetCursorPos(p.x, p.y);
  MouseButton(MOUSEEVENTF_LEFTDOWN);
  MouseButton(MOUSEEVENTF_LEFTUP);
}

bool Click(HWND window) {
  RECT r;
  if (!window || !GetClientRect(window, &r)) return false;
  // A client rectangle starts at 0, 0, so half of right and bottom is its middle.
  return ClickAt(window, r.right / 2, r.bottom / 2);
}

bool ClickCaptionButton(HWND mainWindow, CaptionButton button) {
  // Close is 40 wide at W - 45, the others 27 wide further left; all from y 1, 19 high
  RECT r;
  GetWindowRect(mainWindow, &r);
  const int w = r.right - r.left;
  // For a window 800 wide, Close is clicked at 775, Minimize at 741 and the remaining button at
  // 714.
  const int centre = button == CaptionButton::Close ? w - 45 + 20 : button == CaptionButton::Minimize ? w - 72 + 13
                                                                                                        : w - 99 + 13;
  // The centre is counted from the window's corner while ClickAt takes client coordinates; the two
  // agree only as long as the client area starts at that corner.
  return ClickAt(mainWindow, centre, 10);
}

// The start has its own limit of 5 seconds and timeoutMs covers the read alone. Without the first
// wait, the button, still enabled from before the click, would pass for a finished read.
bool ReadInfo(HWND mainWindow, DWORD timeoutMs) {
  HWND button = Control(mainWindow, kReadButtonId);
  if (!Click(button)) return false;
  // the read has started once the button is disabled, and ended once it is back
  if (!WaitUntil([&] { return !IsWindowEnabled(button); }, 5000)) return false;
  return WaitUntil([&] { return IsWindowEnabled(button) && Text(button) == L"读取信息"; }, timeoutMs);
}

bool RefreshScreen(HWND mainWindow, DWORD timeoutMs) {
  HWND button = Control(mainWindow, 1003);
  HWND output = Control(mainWindow, 1007);
  if (!button || !output) return false;
  // Emptied first, so that the words left by an earlier pull are not taken for this one's result.
  SendMessageW(output, WM_SETTEXT, 0, LPARAM(L""));
  if (!Click(button)) return false;
  // the pull prints "pulled" or an error; the picture is drawn right after
  const bool done = WaitUntil(
      [&] {
        const std::wstring text = Text(output);
        return text.find(L"pulled") != std::wstring::npos || text.find(L"error") != std::wstring::npos;
      },
      timeoutMs);
  // Gives the program time to draw the picture. True means only that the pull ended, since an
  // error counts as well.
  Sleep(1500);
  return done;
}

// #32770 is the system's class for dialogs; the title must match whole.
HWND WaitForDialog(const std::wstring& title, DWORD timeoutMs) {
  HWND dialog = nullptr;
  WaitUntil(
      [&] {
        dialog = FindWindowW(L"#32770", title.c_str());
        return dialog != nullptr && IsWindowVisible(dialog);
      },
      timeoutMs);
  return dialog;
}

bool SaveScreenshot(HWND mainWindow, const std::wstring& path, DWORD timeoutMs) {
  HWND button = Control(mainWindow, 1002);
  return Click(button) && FillSaveDialog(path, timeoutMs);
}

bool FillSaveDialog(const std::wstring& path, DWORD timeoutMs, const wchar_t* title, std::wstring* proposed) {
  HWND dialog = WaitForDialog(title, timeoutMs);
  if (!dialog) return false;
  // the file name box: edt1 (0x480) in the old dialog, cmb13 (0x47C) in the new
  HWND name = GetDlgItem(dialog, 0x47C);
  if (!name) name = GetDlgItem(dialog, 0x480);
  if (!name) return false;
  // Taken before the next line replaces it, so the caller sees the name the program suggested. A
  // null pointer means it is not wanted.
  if (proposed) *proposed = Text(name);
  SendMessageW(name, WM_SETTEXT, 0, LPARAM(path.c_str()));
  // Posted, so this call does not wait inside the dialog's own handling of OK and the limit below
  // holds. A dialog that stays open, for example to ask about an existing file, ends in false.
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(dialog, IDOK)));
  return WaitUntil([&] { return !IsWindow(dialog); }, timeoutMs);
}

// The button opens a menu whose only item switches the setting. The new state is not read back, so
// the caller has to keep track of it.
bool ToggleAutoRefresh(HWND mainWindow, DWORD timeoutMs) {
  HWND button = Control(mainWindow, 1004);
  if (!Click(button)) return false;
  HWND menu = nullptr;
  if (!WaitUntil([&] { return (menu = FindWindowW(L"#32768", nullptr)) != nullptr && IsWindowVisible(menu); },
                 timeoutMs))
    return false;
  Sleep(200);
  // the menu has one item: its middle is a few pixels below the menu's top
  RECT r;
  GetWindowRect(menu, &r);
  if (!SetCursorPos((r.left + r.right) / 2, r.top + 10)) return false;
  Sleep(100);
  if (!MouseButton(MOUSEEVENTF_LEFTDOWN) || !MouseButton(MOUSEEVENTF_LEFTUP)) return false;
  return WaitUntil([&] { return !IsWindowVisible(menu); }, timeoutMs);
}

// GetWindowTextW does not fetch a control's text from another process, so the message is sent
// directly. A window that hangs gives an empty text, and text beyond 1023 characters is cut.
std::wstring Text(HWND window) {
  wchar_t buffer[1024] = {};
  DWORD_PTR result = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, 1024, LPARAM(buffer), SMTO_ABORTIFHUNG, 5000, &result);
  return buffer;
}

// The screen's pixels under a window's client area, as 0x00RRGGBB rows.
std::vector<uint32_t> ScreenPixels(HWND window, int& width, int& height) {
  RECT r;
  GetClientRect(window, &r);
  width = r.right;
  height = r.bottom;
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  std::vector<uint32_t> pixels(size_t(width) * height);
  ScreenDc screen;
  MemoryDc memory(screen.get());
  void* bits = nullptr;
  GdiObject dib(TopDownDibSection32(width, height, &bits));
  if (!dib.get() || !memory.get()) {
    // Both sizes become 0 with the empty result, so a caller that loops over them reads nothing.
    width = height = 0;
    return {};
  }
  SelectedObject selected(memory.get(), dib.get());
  BitBlt(memory.get(), 0, 0, width, height, screen.get(), origin.x, origin.y, SRCCOPY);
  // GDI may hold drawing back in a batch; the copy must be finished before the bitmap's memory is
  // read directly.
  GdiFlush();
  const uint32_t* src = static_cast<const uint32_t*>(bits);
  // The top byte of a 32-bit pixel has no defined content, so it is cleared to make equal colours
  // compare equal.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = src[i] & 0xFFFFFF;
  return pixels;
}

// A COLORREF has red in its lowest byte, so 0x112233 becomes 0x332211.
COLORREF ToColorref(uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

COLORREF TextColorOnScreen(HWND label, COLORREF background) {
  // smoothed text has many shades between the ink and the background: the
  // ink is the shade farthest from the background
  auto distance = [&](COLORREF c) {
    const int r = GetRValue(c) - GetRValue(background), g = GetGValue(c) - GetGValue(background),
              b = GetBValue(c) - GetBValue(background);
    // The squared distance is enough for comparing. Against white, mid grey 0x808080 gives 3 ×
    // 127² = 48387 and black 3 × 255² = 195075, so black is the ink.
    return r * r + g * g + b * b;
  };
  int width = 0, height = 0;
  COLORREF best = CLR_INVALID;
  int farthest = 0;
  for (uint32_t rgb : ScreenPixels(label, width, height)) {
    const COLORREF c = ToColorref(rgb);
    // Strictly greater, so the first of equally distant shades stays, and an area of pure
    // background gives CLR_INVALID.
    if (distance(c) > farthest) {
      farthest = distance(c);
      best = c;
    }
  }
  return best;
}

// Points outside the client area give CLR_INVALID; right and bottom are already outside. A window
// lying over the point is what gets read.
COLORREF PixelAt(HWND window, int x, int y) {
  RECT r;
  if (!window || !GetClientRect(window, &r) || x < 0 || y < 0 || x >= r.right || y >= r.bottom) return CLR_INVALID;
  // what the user sees: the screen (another process's window DC shows nothing)
  POINT p = {x, y};
  ClientToScreen(window, &p);
  ScreenDc screen;
  return GetPixel(screen.get(), p.x, p.y);
}

}  // namespace driver
