// Command-line driver of the running program, for scripts:
//   qelvo_driver errorbox       waits for the box "错误", checks its text and the window
//                               behind it, and clicks OK
//   qelvo_driver wait           waits for the main window, until it takes clicks (up to 60 s)
//   qelvo_driver read           clicks "读取信息" and waits until the read is over
//   qelvo_driver rect           prints the main window's screen rectangle: x y width height
//   qelvo_driver close          closes the main window
//   qelvo_driver click-read     clicks "读取信息" and waits until the read has started
//   qelvo_driver click-refresh  clicks "刷新屏幕" without waiting
//   qelvo_driver read-during-refresh
//                               clicks "刷新屏幕", and 100 ms later, while its capture runs,
//                               "读取信息"; succeeds once that read has started (up to 30 s)
//   qelvo_driver refresh-during-read
//                               clicks "读取信息" and, once the read has started, "刷新屏幕"
//   qelvo_driver click-save     clicks "屏幕截图" without waiting
//   qelvo_driver burst N        N quick rounds of a click on "读取信息" and one on "刷新屏幕",
//                               20 ms apart, wherever the buttons stand (a disabled one
//                               takes no click)
//   qelvo_driver notice nothing|failed|earlier|earlier-cancel
//                               waits for the box "提示" saying there is nothing to save
//                               yet, or that saving failed, and clicks OK; or asking
//                               whether to save the screen captured before a failed
//                               capture (its time within the last ten minutes), and
//                               clicks OK, or Cancel (then no save dialog may follow)
//   qelvo_driver box            waits for a box "提示" (up to 60 s), prints what it says and
//                               clicks OK
//   qelvo_driver save-dialog PATH
//                               saves under PATH through a save dialog already coming up
//   qelvo_driver wait-read      waits until a read is over ("读取信息" enabled again)
//   qelvo_driver refresh        clicks "刷新屏幕" and waits until its capture is over
//   qelvo_driver save PATH      clicks "屏幕截图" and saves under PATH through the dialog
//   qelvo_driver autorefresh    switches "自动刷新" through the ▼ button's menu
//   qelvo_driver pointer-away   moves the mouse pointer off the main window, to the screen
//                               corner farthest from it (a user who leaves the program be)
//   qelvo_driver panel X Y      prints the panel's pixel at (X, Y) as RRGGBB (exit code 1
//                               when it cannot be read)
//   qelvo_driver panel-ink X Y W H [RRGGBB]
//                               prints how many pixels of that panel rectangle differ
//                               from the panel's colour (or from RRGGBB)
//   qelvo_driver tempfiles      prints the capture's temporary files that exist
//   qelvo_driver time-read      like read, and prints the milliseconds from click to end
//   qelvo_driver time-refresh   clicks "刷新屏幕" and prints the milliseconds until the
//                               picture is shown (the capture's temporary PNG is gone again)
//   qelvo_driver refresh-latency
//                               clicks "刷新屏幕" and, until the picture is shown, asks
//                               the window for an answer every 5 ms; prints the longest
//                               wait for one in milliseconds
//   qelvo_driver count workers|decodes|waits|autoread
//                               prints how many refresh workers run now | how many pulled
//                               screens the program has decoded so far | how many waits
//                               after a phone's arrival go on | 1 when "插入手机时自动读取"
//                               is on, else 0 (it answers itself)
//   qelvo_driver field-menu N   chooses item N (from 1) of the model field's right-click menu
//                               (1 复制全部信息, 2 更多信息…, 3 保存报告…)
//   qelvo_driver facts-copy     clicks "复制" in the window of more facts (it must be open;
//                               the clipboard is emptied first)
//   qelvo_driver facts-close    closes the window of more facts; it is gone
//   qelvo_driver facts-reread   clicks "重新读取" in that window, waits until the phone has
//                               answered (up to 240 s) and prints the window's note
//   qelvo_driver report-dialog PATH
//                               in the dialog of "保存报告…", prints the name it proposes and
//                               saves under PATH
//   qelvo_driver read-menu N    chooses item N (from 1) of the read button's right-click menu
//                               (1 无线连接…, 2 切换到无线, 3 忘记无线手机, 4 所有手机…)
//   qelvo_driver phones-rows    in the window of all phones, once its phones have answered
//                               (up to 240 s): each row's cells apart by " | ", then its note
//   qelvo_driver phones-refresh clicks "刷新" there, then as phones-rows
//   qelvo_driver phones-open N  double-clicks row N (from 1) of that window
//   qelvo_driver phones-save PATH
//                               clicks "保存全部报告…" (once enabled), saves under PATH and
//                               waits for the file (up to 240 s: the screens may be captured)
//   qelvo_driver phones-latency while that window asks its phones, asks it for an answer
//                               every 5 ms; prints the longest wait (ms) and its rows
//   qelvo_driver phones-time    clicks "刷新" there and prints the milliseconds until every
//                               phone has answered
//   qelvo_driver phones-note    prints that window's note as it is now
//   qelvo_driver phones-screens ticks "含截图" there
//   qelvo_driver phones-rect    prints that window's screen rectangle: x y width height
//   qelvo_driver phones-close   closes that window; it is gone
//   qelvo_driver phones-reopen  once that window asks a phone, closes it and opens it again
//                               from the read menu; prints its rows, "on"/"off" for its
//                               buttons and its note as it is shown again
//   qelvo_driver wireless-connect ADDRESS
//                               in the dialog "无线连接": types ADDRESS, clicks "连接", waits
//                               for the answer (up to 90 s) and prints its sentence
//   qelvo_driver wireless-close closes that dialog
//   qelvo_driver wireless-enter ADDRESS
//                               the same as wireless-connect, by the Enter key in the address box
//   qelvo_driver wireless-copy  selects the address box's text, presses Ctrl+C there and
//                               prints the clipboard's text
//   qelvo_driver wireless-escape
//                               presses Esc in the address box; the dialog is gone
//   qelvo_driver status         prints the sentence of the status strip (the program says it)
//   qelvo_driver output         prints the hidden output box (the last command's text)
//   qelvo_driver bridge-processes
//                               prints every adb.exe, and every command interpreter that
//                               the program started, one "name pid" a line
//   qelvo_driver caption close|minimize|help
//                               clicks that caption button of the skinned window
//   qelvo_driver minimized      succeeds when the main window is minimised (waits up to 5 s)
//   qelvo_driver restore        restores the minimised main window
//   qelvo_driver skin N         picks item N (from 1) of the skin combo box, as a user does
//   qelvo_driver skin-shown     prints the skin combo box's item (from 1; 0 for none)
//   qelvo_driver fields         prints each value field: name, text, text colour on screen
//                               (RRGGBB, or "none" when it shows no text), tab-separated, UTF-8
//   qelvo_driver plug N SERIAL  sends the window N arrivals of a phone's USB interface
//                               (WM_DEVICECHANGE, as Windows sends it: SERIAL is the serial
//                               that its path names; "-" a composite device's interface,
//                               whose path names none)
//   qelvo_driver unplug SERIAL  sends the window the removal of such an interface
//   qelvo_driver unplug-read-over SERIAL
//                               the same during a read; prints the milliseconds from the
//                               removal to the read's end (up to 120 s)
//   qelvo_driver unplug-command-over SERIAL
//                               the same while a command of the program runs; prints the
//                               milliseconds until none runs (up to 120 s)
// Exit code 0 on success; 1 on time-out, when there is no window, when a click
// cannot reach its control or a result is not the expected one; 2 for a wrong verb.
#include <windows.h>
#include <tlhelp32.h>
#include <commctrl.h>
#include <dbt.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <functional>

#include <string>

#include "app/main_window_layout.h"
#include "app/main_window_win.h"
#include "tests/e2e/driver_win.h"

namespace {

std::string Utf8(const std::wstring& text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), &out[0], n, nullptr, nullptr);
  return out;
}

// A path given on the command line (the scenarios' paths are ASCII).
std::wstring AsciiPath(const char* path) {
  std::wstring wide;
  for (const char* c = path; *c; ++c) wide += wchar_t(*c);
  return wide;
}

double Seconds() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return double(c.QuadPart) / double(f.QuadPart);
}

std::wstring TempFolder() {
  wchar_t folder[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, folder);
  return folder;
}

void PrintFields(HWND main) {
  for (const ControlSpec& c : MainWindowControls()) {
    if (c.font != LabelFont::Value12) continue;
    HWND field = driver::Control(main, c.id);
    const COLORREF color = driver::TextColorOnScreen(field, kMainWindowColor);
    char rgb[8] = "none";
    if (color != CLR_INVALID) snprintf(rgb, sizeof(rgb), "%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
    printf("%s\t%s\t%s\n", c.name, Utf8(driver::Text(field)).c_str(), rgb);
  }
}

// Whether a command interpreter that the program started runs.
bool ProgramRunsACommand(HWND main) {
  DWORD program = 0;
  GetWindowThreadProcessId(main, &program);
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snap == INVALID_HANDLE_VALUE) return false;
  PROCESSENTRY32W e = {};
  e.dwSize = sizeof(e);
  bool found = false;
  for (BOOL more = Process32FirstW(snap, &e); more && !found; more = Process32NextW(snap, &e))
    found = !lstrcmpiW(e.szExeFile, L"cmd.exe") && e.th32ParentProcessID == program;
  CloseHandle(snap);
  return found;
}

// The bridge's processes and the command interpreters that the program started.
bool PrintBridgeProcesses(HWND main) {
  DWORD program = 0;
  GetWindowThreadProcessId(main, &program);
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snap == INVALID_HANDLE_VALUE || !program) return false;
  PROCESSENTRY32W e = {};
  e.dwSize = sizeof(e);
  for (BOOL more = Process32FirstW(snap, &e); more; more = Process32NextW(snap, &e)) {
    const bool adb = !lstrcmpiW(e.szExeFile, L"adb.exe");
    const bool ours = !lstrcmpiW(e.szExeFile, L"cmd.exe") && e.th32ParentProcessID == program;
    if (adb || ours) printf("%s %lu\n", Utf8(e.szExeFile).c_str(), e.th32ProcessID);
  }
  CloseHandle(snap);
  return true;
}

std::wstring statusAnswer;
bool statusAnswered = false;

LRESULT CALLBACK StatusAnswerProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_COPYDATA) return DefWindowProcW(w, msg, wp, lp);
  const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lp);
  statusAnswer.assign(static_cast<const wchar_t*>(data->lpData), data->cbData / sizeof(wchar_t));
  statusAnswered = true;
  return 1;
}

// Asks the program what its status strip says.
bool PrintStatusText(HWND main) {
  WNDCLASSW cls = {};
  cls.lpfnWndProc = StatusAnswerProc;
  cls.hInstance = GetModuleHandleW(nullptr);
  cls.lpszClassName = L"QelvoDriverStatusAnswer";
  RegisterClassW(&cls);
  HWND answer = CreateWindowExW(0, cls.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, cls.hInstance,
                                nullptr);
  if (!answer) return false;
  DWORD_PTR result = 0;
  // (the answer is sent to this thread while it waits here)
  SendMessageTimeoutW(main, kStatusTextMessage, WPARAM(answer), 0, SMTO_ABORTIFHUNG, 5000, &result);
  DestroyWindow(answer);
  if (!statusAnswered) return false;
  printf("%s\n", Utf8(statusAnswer).c_str());
  return true;
}

// The path of a phone's USB interface of the Android USB driver's class: one
// that names the phone's serial, or ("-") a composite device's, which names
// none.
std::wstring InterfacePath(const char* serial) {
  const std::wstring tail = L"#{f72fe0d4-cbcb-407d-8814-9ed673d0dd6b}";
  if (!strcmp(serial, "-")) return L"\\\\?\\USB#VID_18D1&PID_4EE7&MI_01#6&2a0c5f&0&0001" + tail;
  return L"\\\\?\\USB#VID_18D1&PID_4EE7#" + AsciiPath(serial) + tail;
}

// Sends the window WM_DEVICECHANGE of that interface's arrival or removal. The
// broadcast is sent, not posted: Wine carries its dbch_size bytes into the
// program's process, as Windows' own notification reaches it.
bool SendInterfaceChange(HWND main, WPARAM event, const std::wstring& path) {
  const size_t size = offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name) + (path.size() + 1) * sizeof(wchar_t);
  std::vector<unsigned char> bytes(size, 0);
  auto* broadcast = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_W*>(bytes.data());
  broadcast->dbcc_size = DWORD(size);
  broadcast->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
  broadcast->dbcc_classguid = {0xF72FE0D4, 0xCBCB, 0x407D, {0x88, 0x14, 0x9E, 0xD6, 0x73, 0xD0, 0xDD, 0x6B}};
  memcpy(broadcast->dbcc_name, path.c_str(), (path.size() + 1) * sizeof(wchar_t));
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(main, WM_DEVICECHANGE, event, LPARAM(broadcast), SMTO_NORMAL, 10000, &result) &&
         result == TRUE;
}

}  // namespace

// The error box of a failed installation: checks its text, that the program's
// window is visible behind it, and confirms it with a click on OK.
int ConfirmErrorBox() {
  HWND box = driver::WaitForDialog(L"错误", 60000);
  if (!box) return 1;
  bool textFound = false;
  HWND child = nullptr;
  while ((child = FindWindowExW(box, child, nullptr, nullptr)) != nullptr)
    if (driver::Text(child) == L"写出必要文件出错,如您是win7系统请使用管理员模式运行本软件") textFound = true;
  HWND main = FindWindowW(nullptr, driver::kTitle);
  const bool mainVisible = main && IsWindowVisible(main);
  printf("text %s, main window %s\n", textFound ? "right" : "wrong", mainVisible ? "visible" : "not visible");
  const bool confirmed = driver::Click(GetDlgItem(box, IDOK));
  return textFound && mainVisible && confirmed ? 0 : 1;
}

// Whether `text` is the question before saving an earlier screen, with a time
// of day within the last ten minutes of this computer's clock.
bool IsEarlierScreenQuestion(const std::wstring& text) {
  const std::wstring head = L"上次截图失败，将保存之前的截图（", tail = L"）";
  if (text.size() != head.size() + 8 + tail.size() || text.compare(0, head.size(), head) != 0 ||
      text.compare(text.size() - tail.size(), tail.size(), tail) != 0)
    return false;
  int h = 0, m = 0, s = 0;
  if (swscanf(text.c_str() + head.size(), L"%2d:%2d:%2d", &h, &m, &s) != 3 || h > 23 || m > 59 || s > 59) return false;
  SYSTEMTIME now;
  GetLocalTime(&now);
  const int ago = ((now.wHour * 3600 + now.wMinute * 60 + now.wSecond) - (h * 3600 + m * 60 + s) + 86400) % 86400;
  return ago <= 600;
}

// A notice box of saving: checks its text and answers it. "nothing" and
// "failed" are confirmed; "earlier" (saving after a failed capture) is
// confirmed, and "earlier-cancel" cancelled, after which no save dialog may
// come up.
int ConfirmNotice(const std::string& kind) {
  const bool earlier = kind == "earlier" || kind == "earlier-cancel";
  const wchar_t* expected = kind == "nothing"  ? L"还没有手机截图，请先读取信息或刷新屏幕。"
                            : kind == "failed" ? L"截图保存失败，请换一个位置或文件名再试。"
                                               : nullptr;
  if (!expected && !earlier) return 2;
  HWND box = driver::WaitForDialog(L"提示", 20000);
  if (!box) {
    printf("no box\n");
    return 1;
  }
  bool textFound = false;
  HWND child = nullptr;
  while ((child = FindWindowExW(box, child, nullptr, nullptr)) != nullptr) {
    const std::wstring text = driver::Text(child);
    if (earlier ? IsEarlierScreenQuestion(text) : text == expected) textFound = true;
  }
  if (!textFound) printf("the box says something else\n");
  const int answer = kind == "earlier-cancel" ? IDCANCEL : IDOK;
  const bool answered = driver::Click(GetDlgItem(box, answer));
  if (!textFound || !answered || !driver::WaitUntil([&] { return !IsWindow(box); }, 5000)) return 1;
  if (answer == IDCANCEL && driver::WaitForDialog(L"Qelvo保存手机截图", 3000)) {
    printf("a save dialog came up after the cancel\n");
    return 1;
  }
  return 0;
}

// Any box "提示": prints its text and confirms it.
int ConfirmBox() {
  HWND box = driver::WaitForDialog(L"提示", 60000);
  if (!box) return 1;
  std::wstring said;
  HWND child = nullptr;
  while ((child = FindWindowExW(box, child, L"Static", nullptr)) != nullptr)
    if (!driver::Text(child).empty()) said = driver::Text(child);
  printf("%s\n", Utf8(said).c_str());
  return driver::Click(GetDlgItem(box, IDOK)) && driver::WaitUntil([&] { return !IsWindow(box); }, 5000) ? 0 : 1;
}

// So that a copy that never happens cannot pass on an earlier one.
void EmptyTheClipboard() {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  CloseClipboard();
}

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  if (!strcmp(argv[1], "errorbox")) return ConfirmErrorBox();
  HWND main = driver::WaitForMainWindow(60000);
  if (!main) return 1;
  const char* verb = argv[1];
  // the window takes clicks once the bridge files are written
  if (!strcmp(verb, "wait")) return driver::WaitUntil([&] { return IsWindowEnabled(main) != 0; }, 60000) ? 0 : 1;
  if (!strcmp(verb, "read")) return driver::ReadInfo(main, 300000) ? 0 : 1;
  if (!strcmp(verb, "status-strip")) {
    // a fingerprint of the status strip as the screen shows it (the skin draws
    // the line itself: there is no window to read its text from)
    int width = 0, height = 0;
    const std::vector<uint32_t> pixels = driver::ScreenPixels(main, width, height);
    if (height < 28) return 1;
    uint64_t hash = 1469598103934665603ull;
    for (int y = height - 28; y < height - 3; ++y)
      for (int x = 0; x < width; ++x) hash = (hash ^ pixels[size_t(y) * width + x]) * 1099511628211ull;
    printf("%016llx\n", static_cast<unsigned long long>(hash));
    return 0;
  }
  if (!strcmp(verb, "rect")) {
    RECT r;
    GetWindowRect(main, &r);
    printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
    return 0;
  }
  if (!strcmp(verb, "click-read")) {
    HWND button = driver::Control(main, kReadInfoButton);
    if (!driver::Click(button)) return 1;
    // the read has started once the button is disabled
    return driver::WaitUntil([&] { return !IsWindowEnabled(button); }, 5000) ? 0 : 1;
  }
  if (!strcmp(verb, "click-refresh")) return driver::Click(driver::Control(main, kRefreshScreenButton)) ? 0 : 1;
  if (!strcmp(verb, "read-during-refresh") || !strcmp(verb, "refresh-during-read")) {
    HWND read = driver::Control(main, kReadInfoButton), refresh = driver::Control(main, kRefreshScreenButton);
    if (!read || !refresh) return 1;
    if (!strcmp(verb, "refresh-during-read")) {
      if (!driver::Click(read) || !driver::WaitUntil([&] { return !IsWindowEnabled(read); }, 5000)) return 1;
      return driver::Click(refresh) ? 0 : 1;
    }
    if (!driver::Click(refresh)) return 1;
    Sleep(100);
    if (!driver::Click(read)) return 1;
    return driver::WaitUntil([&] { return !IsWindowEnabled(read); }, 30000) ? 0 : 1;
  }
  if (!strcmp(verb, "burst") && argc > 2) {
    HWND read = driver::Control(main, kReadInfoButton), refresh = driver::Control(main, kRefreshScreenButton);
    if (!read || !refresh) return 1;
    for (int i = 0; i < atoi(argv[2]); ++i) {
      driver::RawClick(read);
      Sleep(20);
      driver::RawClick(refresh);
      Sleep(20);
    }
    return 0;
  }
  if (!strcmp(verb, "click-save")) return driver::Click(driver::Control(main, kSaveScreenButton)) ? 0 : 1;
  if (!strcmp(verb, "notice") && argc > 2) return ConfirmNotice(argv[2]);
  if (!strcmp(verb, "box")) return ConfirmBox();
  if (!strcmp(verb, "save-dialog") && argc > 2) return driver::FillSaveDialog(AsciiPath(argv[2]), 20000) ? 0 : 1;
  if (!strcmp(verb, "report-dialog") && argc > 2) {
    std::wstring proposed;
    if (!driver::FillSaveDialog(AsciiPath(argv[2]), 20000, L"Qelvo保存设备报告", &proposed)) return 1;
    printf("%s\n", Utf8(proposed).c_str());
    return 0;
  }
  if (!strcmp(verb, "wait-read")) {
    HWND button = driver::Control(main, kReadInfoButton);
    return driver::WaitUntil([&] { return IsWindowEnabled(button) && driver::Text(button) == L"读取信息"; }, 300000)
               ? 0
               : 1;
  }
  // A read, and the longest that the window kept a message waiting meanwhile
  // (a question every few milliseconds until the read is over).
  if (!strcmp(verb, "read-latency")) {
    HWND button = driver::Control(main, kReadInfoButton);
    if (!driver::Click(button)) return 1;
    if (!driver::WaitUntil([&] { return !IsWindowEnabled(button); }, 5000)) return 1;
    double longest = 0;
    const double end = Seconds() + 300;
    while (!(IsWindowEnabled(button) && driver::Text(button) == L"读取信息")) {
      if (Seconds() > end) return 1;
      const double t0 = Seconds();
      DWORD_PTR result = 0;
      if (!SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result)) return 1;
      const double waited = (Seconds() - t0) * 1000;
      if (waited > longest) longest = waited;
      Sleep(5);
    }
    printf("%.0f\n", longest);
    return 0;
  }
  if (!strcmp(verb, "time-read")) {
    const double t0 = Seconds();
    if (!driver::ReadInfo(main, 300000)) return 1;
    printf("%.0f\n", (Seconds() - t0) * 1000);
    return 0;
  }
  if (!strcmp(verb, "time-refresh")) {
    const std::wstring png = TempFolder() + L"vadu72.dat";
    const double t0 = Seconds();
    if (!driver::Click(driver::Control(main, kRefreshScreenButton))) return 1;
    auto exists = [&] { return GetFileAttributesW(png.c_str()) != INVALID_FILE_ATTRIBUTES; };
    if (!driver::WaitUntil(exists, 120000, 1)) return 1;
    if (!driver::WaitUntil([&] { return !exists(); }, 120000, 1)) return 1;
    printf("%.0f\n", (Seconds() - t0) * 1000);
    return 0;
  }
  if (!strcmp(verb, "refresh-latency")) {
    const std::wstring png = TempFolder() + L"vadu72.dat";
    auto exists = [&] { return GetFileAttributesW(png.c_str()) != INVALID_FILE_ATTRIBUTES; };
    if (!driver::Click(driver::Control(main, kRefreshScreenButton))) return 1;
    double longest = 0;
    bool seen = false;
    const double end = Seconds() + 120;
    while (Seconds() < end) {
      const double t0 = Seconds();
      DWORD_PTR result = 0;
      if (!SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result)) return 1;
      const double waited = (Seconds() - t0) * 1000;
      if (waited > longest) longest = waited;
      const bool now = exists();
      if (seen && !now) break;
      seen = seen || now;
      Sleep(5);
    }
    printf("%.0f\n", longest);
    return seen ? 0 : 1;
  }
  if (!strcmp(verb, "refresh")) return driver::RefreshScreen(main, 120000) ? 0 : 1;
  if (!strcmp(verb, "save") && argc > 2) return driver::SaveScreenshot(main, AsciiPath(argv[2]), 20000) ? 0 : 1;
  if (!strcmp(verb, "autorefresh")) return driver::ToggleAutoRefresh(main, 10000) ? 0 : 1;
  if (!strcmp(verb, "pointer-away")) {
    RECT r;
    GetWindowRect(main, &r);
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    // the corner beyond the window's centre, seen from the screen's
    const bool right = (r.left + r.right) / 2 < width / 2, bottom = (r.top + r.bottom) / 2 < height / 2;
    const POINT away = {right ? width - 1 : 0, bottom ? height - 1 : 0};
    return SetCursorPos(away.x, away.y) && !PtInRect(&r, away) ? 0 : 1;
  }
  if (!strcmp(verb, "skin") && argc > 2)
    return driver::ChooseComboItem(driver::Control(main, kSkinCombo), atoi(argv[2]), 10000) ? 0 : 1;
  if (!strcmp(verb, "skin-shown")) {
    printf("%d\n", int(SendMessageW(driver::Control(main, kSkinCombo), CB_GETCURSEL, 0, 0)) + 1);
    return 0;
  }
  if (!strcmp(verb, "pick-phone") && argc > 2) return driver::ChooseMenuItem(atoi(argv[2]), 20000) ? 0 : 1;
  if (!strcmp(verb, "copy-keys")) {
    EmptyTheClipboard();
    return driver::PressCtrlC() ? 0 : 1;
  }
  if (!strcmp(verb, "read-menu") && argc > 2)
    return driver::RightClickMenuItem(driver::Control(main, kReadInfoButton), atoi(argv[2]), 10000) ? 0 : 1;
  if (!strcmp(verb, "wireless-connect") || !strcmp(verb, "wireless-close") || !strcmp(verb, "wireless-enter") ||
      !strcmp(verb, "wireless-copy") || !strcmp(verb, "wireless-escape")) {
    HWND box = nullptr;
    if (!driver::WaitUntil(
            [&] { return (box = FindWindowW(L"QelvoWirelessConnect", nullptr)) && IsWindowVisible(box); }, 10000))
      return 1;
    if (!strcmp(verb, "wireless-close")) {
      PostMessageW(box, WM_CLOSE, 0, 0);
      return driver::WaitUntil([&] { return !IsWindow(box); }, 10000) ? 0 : 1;
    }
    // the keys go to the address box: a real click there gives it the focus
    HWND edit = GetDlgItem(box, 101);
    RECT r;
    GetClientRect(edit, &r);
    if (strcmp(verb, "wireless-connect") && !driver::ClickAt(edit, r.right - 4, r.bottom / 2)) return 1;
    if (!strcmp(verb, "wireless-escape")) {
      if (!driver::PressKey(VK_ESCAPE)) return 1;
      return driver::WaitUntil([&] { return !IsWindow(box); }, 10000) ? 0 : 1;
    }
    if (!strcmp(verb, "wireless-copy")) {
      SendMessageW(edit, EM_SETSEL, 0, -1);
      EmptyTheClipboard();
      std::wstring text;
      if (!driver::PressCtrlC() || !driver::WaitUntil([&] { return driver::ClipboardText(text); }, 5000)) return 1;
      printf("%s\n", Utf8(text).c_str());
      return 0;
    }
    if (argc < 3) return 2;
    HWND note = GetDlgItem(box, 103);
    SendMessageW(note, WM_SETTEXT, 0, LPARAM(L""));
    SendMessageW(edit, WM_SETTEXT, 0, LPARAM(AsciiPath(argv[2]).c_str()));
    if (!strcmp(verb, "wireless-enter") ? !driver::PressKey(VK_RETURN) : !driver::Click(GetDlgItem(box, 102)))
      return 1;
    std::wstring said;
    if (!driver::WaitUntil(
            [&] { return !(said = driver::Text(note)).empty() && said != L"正在连接..."; }, 90000))
      return 1;
    printf("%s\n", Utf8(said).c_str());
    return 0;
  }
  if (!strcmp(verb, "field-menu") && argc > 2) {
    EmptyTheClipboard();
    return driver::RightClickMenuItem(driver::Control(main, kValueModel), atoi(argv[2]), 10000) ? 0 : 1;
  }
  if (!strcmp(verb, "facts-copy") || !strcmp(verb, "facts-close") || !strcmp(verb, "facts-reread")) {
    HWND facts = nullptr;
    if (!driver::WaitUntil([&] { return (facts = FindWindowW(L"QelvoMoreFacts", nullptr)) && IsWindowVisible(facts); },
                           10000))
      return 1;
    if (!strcmp(verb, "facts-close")) {
      PostMessageW(facts, WM_CLOSE, 0, 0);
      return driver::WaitUntil([&] { return !IsWindow(facts); }, 10000) ? 0 : 1;
    }
    if (!strcmp(verb, "facts-reread")) {
      // (a capture of the automatic refresh that is still under way refuses
      // the click: it is clicked again, as a user would, once it says so)
      HWND note = GetDlgItem(facts, 4), button = GetDlgItem(facts, 3);
      const DWORD until = GetTickCount() + 240000;
      std::wstring said;
      do {
        SendMessageW(note, WM_SETTEXT, 0, LPARAM(L""));
        if (!driver::Click(button)) return 1;
        if (!driver::WaitUntil([&] {
              return IsWindowEnabled(button) && !(said = driver::Text(note)).empty() && said != L"正在读取...";
            }, until - GetTickCount()))
          return 1;
      } while (said == L"正在读取或截图，请稍后再试" && int(until - GetTickCount()) > 1000 && (Sleep(1000), true));
      printf("%s\n", Utf8(said).c_str());
      return 0;
    }
    EmptyTheClipboard();
    return driver::Click(GetDlgItem(facts, 2)) ? 0 : 1;
  }
  if (!strncmp(verb, "phones-", 7)) {
    // the window of all phones: 1 the list, 2 "刷新", 3 "保存全部报告…", 4 its note,
    // 5 "含截图"
    HWND phones = nullptr;
    if (!driver::WaitUntil(
            [&] { return (phones = FindWindowW(L"QelvoAllPhones", nullptr)) && IsWindowVisible(phones); }, 10000))
      return 1;
    HWND list = GetDlgItem(phones, 1), refresh = GetDlgItem(phones, 2), note = GetDlgItem(phones, 4);
    if (!strcmp(verb, "phones-close")) {
      PostMessageW(phones, WM_CLOSE, 0, 0);
      return driver::WaitUntil([&] { return !IsWindow(phones); }, 10000) ? 0 : 1;
    }
    if (!strcmp(verb, "phones-reopen")) {
      // while it asks a phone: closed, and opened again from the read button's
      // menu; then, as it is shown again: its rows, whether "刷新" takes
      // clicks ("on" or "off") and its note
      if (!driver::WaitUntil([&] { return driver::Text(note).rfind(L"正在读取第", 0) == 0; }, 60000)) return 1;
      PostMessageW(phones, WM_CLOSE, 0, 0);
      if (!driver::WaitUntil([&] { return !IsWindow(phones); }, 10000) ||
          !driver::RightClickMenuItem(driver::Control(main, kReadInfoButton), 4, 10000) ||
          !driver::WaitUntil(
              [&] { return (phones = FindWindowW(L"QelvoAllPhones", nullptr)) && IsWindowVisible(phones); }, 10000))
        return 1;
      printf("%d %s %s\n", int(SendMessageW(GetDlgItem(phones, 1), LVM_GETITEMCOUNT, 0, 0)),
             IsWindowEnabled(GetDlgItem(phones, 2)) ? "on" : "off", Utf8(driver::Text(GetDlgItem(phones, 4))).c_str());
      return 0;
    }
    if (!strcmp(verb, "phones-screens")) {
      // ticks "含截图"
      HWND box = GetDlgItem(phones, 5);
      if (SendMessageW(box, BM_GETCHECK, 0, 0) != BST_CHECKED && !driver::Click(box)) return 1;
      return driver::WaitUntil([&] { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }, 5000) ? 0 : 1;
    }
    if (!strcmp(verb, "phones-rect")) {
      RECT r;
      GetWindowRect(phones, &r);
      printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
      return 0;
    }
    if (!strcmp(verb, "phones-latency")) {
      // while the window asks its phones: the longest wait for an answer of
      // the window, asked every 5 ms; then that wait in ms and the rows
      double longest = 0;
      auto asking = [&] { return driver::Text(note).rfind(L"正在", 0) == 0 || !IsWindowEnabled(refresh); };
      const DWORD until = GetTickCount() + 240000;
      while (asking() && GetTickCount() < until) {
        const DWORD t0 = GetTickCount();
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutW(phones, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result)) return 1;
        longest = std::max<double>(longest, GetTickCount() - t0);
        Sleep(5);
      }
      if (asking()) return 1;
      printf("%.0f %d\n", longest, int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)));
      return 0;
    }
    if (!strcmp(verb, "phones-note")) {
      printf("%s\n", Utf8(driver::Text(note)).c_str());
      return 0;
    }
    if (!strcmp(verb, "phones-save") && argc > 2) {
      if (!driver::WaitUntil([&] { return IsWindowEnabled(GetDlgItem(phones, 3)); }, 240000) ||
          !driver::Click(GetDlgItem(phones, 3)))
        return 1;
      const std::wstring path = AsciiPath(argv[2]);
      DeleteFileW(path.c_str());
      if (!driver::FillSaveDialog(path, 20000, L"Qelvo保存全部报告")) return 1;
      // the file comes whole once the screens (when asked) have been captured
      return driver::WaitUntil([&] { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }, 240000)
                 ? 0
                 : 1;
    }
    if (!strcmp(verb, "phones-open") && argc > 2) {
      // a double click on row N (from 1)
      RECT r;
      if (!driver::ListViewRowRect(list, atoi(argv[2]) - 1, r)) return 1;
      return driver::DoubleClickAt(list, r.left + 30, (r.top + r.bottom) / 2) ? 0 : 1;
    }
    if (!strcmp(verb, "phones-time")) {
      // "刷新" clicked: the milliseconds until every phone has answered
      SendMessageW(note, WM_SETTEXT, 0, LPARAM(L""));
      const double t0 = Seconds();
      if (!driver::Click(refresh)) return 1;
      if (!driver::WaitUntil([&] {
            const std::wstring said = driver::Text(note);
            return IsWindowEnabled(refresh) && !said.empty() && said.rfind(L"正在", 0) != 0;
          }, 240000, 1))
        return 1;
      printf("%.0f\n", (Seconds() - t0) * 1000);
      return 0;
    }
    if (!strcmp(verb, "phones-refresh")) {
      // (the note is said anew once the click has been taken)
      SendMessageW(note, WM_SETTEXT, 0, LPARAM(L""));
      if (!driver::Click(refresh)) return 1;
    }
    if (!strcmp(verb, "phones-refresh") || !strcmp(verb, "phones-rows")) {
      // once the phones have answered (the buttons are back and the note
      // says how it went): a row a line, cells apart by " | ", then the note
      auto answered = [&] {
        const std::wstring said = driver::Text(note);
        return IsWindowEnabled(refresh) && !said.empty() && said.rfind(L"正在", 0) != 0;
      };
      if (!driver::WaitUntil(answered, 240000)) return 1;
      const int count = int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
      // (every column the list has)
      const int columns = int(SendMessageW(HWND(SendMessageW(list, LVM_GETHEADER, 0, 0)), HDM_GETITEMCOUNT, 0, 0));
      for (int i = 0; i < count; ++i) {
        std::wstring line;
        for (int c = 0; c < columns; ++c) line += (c ? L" | " : L"") + driver::ListViewCell(list, i, c);
        printf("%s\n", Utf8(line).c_str());
      }
      printf("%s\n", Utf8(driver::Text(note)).c_str());
      return 0;
    }
    return 2;
  }
  if (!strcmp(verb, "copy-menu")) {
    EmptyTheClipboard();
    return driver::RightClickFirstMenuItem(driver::Control(main, kValueModel), 10000) ? 0 : 1;
  }
  if (!strcmp(verb, "clipboard")) {
    std::wstring text;
    // the copy lands a moment after the keys or the click
    if (!driver::WaitUntil([&] { return driver::ClipboardText(text); }, 5000)) return 1;
    printf("%s", Utf8(text).c_str());
    return 0;
  }
  HWND panel = driver::Control(main, kDrawingPanel);
  if (!strcmp(verb, "panel") && argc > 3) {
    const COLORREF c = driver::PixelAt(panel, atoi(argv[2]), atoi(argv[3]));
    if (c == CLR_INVALID) {
      printf("unreadable\n");
      return 1;
    }
    printf("%02X%02X%02X\n", GetRValue(c), GetGValue(c), GetBValue(c));
    return 0;
  }
  if (!strcmp(verb, "panel-ink") && argc > 5) {
    int width = 0, height = 0;
    const std::vector<uint32_t> pixels = driver::ScreenPixels(panel, width, height);
    const int x0 = atoi(argv[2]), y0 = atoi(argv[3]), w = atoi(argv[4]), h = atoi(argv[5]);
    if (x0 < 0 || y0 < 0 || w <= 0 || h <= 0 || x0 + w > width || y0 + h > height) return 1;
    COLORREF base = kMainWindowColor;
    if (argc > 6) {
      const unsigned long rgb = strtoul(argv[6], nullptr, 16);
      base = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    }
    int ink = 0;
    for (int y = y0; y < y0 + h && y < height; ++y)
      for (int x = x0; x < x0 + w && x < width; ++x)
        if (driver::ToColorref(pixels[size_t(y) * width + x]) != base) ++ink;
    printf("%d\n", ink);
    return 0;
  }
  if (!strcmp(verb, "tempfiles")) {
    for (const wchar_t* name : {L"vadu72.dat", L"qzv.dat"})
      if (GetFileAttributesW((TempFolder() + name).c_str()) != INVALID_FILE_ATTRIBUTES)
        printf("%s\n", Utf8(name).c_str());
    return 0;
  }
  if (!strcmp(verb, "count") && argc > 2) {
    const WPARAM which = !strcmp(argv[2], "workers")    ? kCountOfRefreshWorkers
                         : !strcmp(argv[2], "decodes")  ? kCountOfDecodedScreens
                         : !strcmp(argv[2], "waits")    ? kCountOfArrivalWaits
                         : !strcmp(argv[2], "autoread") ? kAutoReadOn
                                                        : 0;
    DWORD_PTR count = 0;
    if (!which || !SendMessageTimeoutW(main, kCountMessage, which, 0, SMTO_ABORTIFHUNG, 5000, &count)) return 1;
    printf("%ld\n", long(LONG_PTR(count)));
    return 0;
  }
  if (!strcmp(verb, "plug") && argc > 3) {
    for (int i = 0; i < atoi(argv[2]); ++i)
      if (!SendInterfaceChange(main, DBT_DEVICEARRIVAL, InterfacePath(argv[3]))) return 1;
    return 0;
  }
  if (!strcmp(verb, "unplug") && argc > 2)
    return SendInterfaceChange(main, DBT_DEVICEREMOVECOMPLETE, InterfacePath(argv[2])) ? 0 : 1;
  if ((!strcmp(verb, "unplug-read-over") || !strcmp(verb, "unplug-command-over")) && argc > 2) {
    // (during a read | while a command runs): the milliseconds until it is over
    HWND button = driver::Control(main, kReadInfoButton);
    std::function<bool()> over = [&] { return IsWindowEnabled(button) && driver::Text(button) == L"读取信息"; };
    if (!strcmp(verb, "unplug-command-over")) over = [&] { return !ProgramRunsACommand(main); };
    if (over()) return 1;
    const double t0 = Seconds();
    if (!SendInterfaceChange(main, DBT_DEVICEREMOVECOMPLETE, InterfacePath(argv[2]))) return 1;
    if (!driver::WaitUntil(over, 120000, 1)) return 1;
    printf("%.0f\n", (Seconds() - t0) * 1000);
    return 0;
  }
  if (!strcmp(verb, "status")) return PrintStatusText(main) ? 0 : 1;
  if (!strcmp(verb, "output")) {
    printf("%s\n", Utf8(driver::Text(driver::Control(main, kFeedbackEdit))).c_str());
    return 0;
  }
  if (!strcmp(verb, "bridge-processes")) return PrintBridgeProcesses(main) ? 0 : 1;
  if (!strcmp(verb, "fields")) {
    PrintFields(main);
    return 0;
  }
  if (!strcmp(verb, "caption") && argc > 2) {
    const char* name = argv[2];
    if (!strcmp(name, "close")) return driver::ClickCaptionButton(main, driver::CaptionButton::Close) ? 0 : 1;
    if (!strcmp(name, "minimize")) return driver::ClickCaptionButton(main, driver::CaptionButton::Minimize) ? 0 : 1;
    if (!strcmp(name, "help")) return driver::ClickCaptionButton(main, driver::CaptionButton::Help) ? 0 : 1;
    return 2;
  }
  if (!strcmp(verb, "minimized")) return driver::WaitUntil([&] { return IsIconic(main) != 0; }, 5000) ? 0 : 1;
  if (!strcmp(verb, "restore")) {
    PostMessageW(main, WM_SYSCOMMAND, SC_RESTORE, 0);
    return driver::WaitUntil([&] { return !IsIconic(main); }, 5000) ? 0 : 1;
  }
  if (!strcmp(verb, "close")) return PostMessageW(main, WM_CLOSE, 0, 0) ? 0 : 1;
  return 2;
}
