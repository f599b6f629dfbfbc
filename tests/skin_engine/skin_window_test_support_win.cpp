/*
 * Supplies the fixture and helpers that the window tests share. SetUpTestSuite starts the skin and
 * registers a window class whose procedure is RecordingProc; MakeWindow creates windows of that
 * class, and the attach helpers hand them to the engine. Messages that the engine passes on end up
 * in messageLog, which a test can filter with Only. SetUp clears the log and the values noted at
 * WM_DESTROY, and TearDown destroys the windows and checks that the registry is empty again.
 */
#include "skin_window_test_support_win.h"

#include <algorithm>
#include <ostream>

#include "skin/engine/skin_engine.h"
#include "skin/engine/window_props_win.h"
#include "skin/resources/skin_resources_win.h"

std::vector<LoggedMessage> messageLog;
WNDPROC procedureAtDestroy = nullptr;
// -1 means that no WM_DESTROY has arrived yet, since a real count cannot be negative.
int registryCountAtDestroy = -1;

namespace {

constexpr wchar_t kClassName[] = L"QelvoSkinEngineTestWindow";

// The original procedure of every test window. System commands are recorded
// and not carried out, so that a posted SC_CLOSE or a drag leaves the window
// where it is.
LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Logged before the switch, so that messages answered here without default handling are recorded
  // too.
  messageLog.push_back({message, wParam});
  switch (message) {
    case WM_SYSCOMMAND: return 0;
    case WM_DESTROY:
      // Noted while the window still exists, so a test can tell whether the engine had already put
      // the procedure back and dropped the registry entry when it passed the message on.
      procedureAtDestroy = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
      registryCountAtDestroy = skinnedWindowCount();
      return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

void PrintTo(const LoggedMessage& m, std::ostream* os) {
  *os << "{0x" << std::hex << m.message << ", 0x" << m.wParam << std::dec << "}";
}

std::vector<LoggedMessage> Only(const std::vector<UINT>& kinds) {
  std::vector<LoggedMessage> picked;
  for (const LoggedMessage& m : messageLog) {
    if (std::find(kinds.begin(), kinds.end(), m.message) != kinds.end()) picked.push_back(m);
  }
  return picked;
}

void PumpMessages() {
  MSG msg;
  // PeekMessageW does not wait, so the loop ends when the queue is empty; messages posted during a
  // dispatch are still picked up.
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void SkinWindowTest::SetUpTestSuite() {
  // GoogleTest calls this once for each suite built on the fixture, but the engine and the window
  // class are set up only by the first.
  if (skinEngine) return;
  CreateSkinEngine();
  CreateBackgroundImage();
  CreateSkinRegistry();
  if (!InitSkinResources()) ADD_FAILURE() << "GDI+ did not start";
  WNDCLASSEXW wc = {sizeof(wc)};
  // Without this style Windows sends no double-click messages to the window.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = RecordingProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  RegisterClassExW(&wc);
}

void SkinWindowTest::SetUp() {
  messageLog.clear();
  procedureAtDestroy = nullptr;
  registryCountAtDestroy = -1;
}

void SkinWindowTest::TearDown() {
  for (HWND window : windows_) {
    // A test may have destroyed its window already.
    if (IsWindow(window)) DestroyWindow(window);
  }
  PumpMessages();
  EXPECT_EQ(skinnedWindowCount(), 0) << "a test left a window registered";
}

HWND SkinWindowTest::MakeWindow(int width, int height, DWORD style, bool visible) {
  HWND window = CreateWindowExW(0, kClassName, L"Skinned 测试", style | (visible ? WS_VISIBLE : 0), 100, 100, width, height,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  windows_.push_back(window);
  // Messages from the creation are in the log by now, so a test that compares the whole log has to
  // clear it first.
  PumpMessages();
  return window;
}

void SkinWindowTest::AttachLikeTheApplication(HWND window) {
  // The values come in pairs with a flag that says whether the value is given: 0 with true is an
  // explicit zero, 0 with false is an argument left out.
  skinEngine->AttachWindow(window, 80, true, 25, true, 1, true, 0, true, 1, true, 0, true, 0, true, 0, false,
                           0, false);
}

void SkinWindowTest::AttachWithDefaults(HWND window) {
  skinEngine->AttachWindow(window, 0, false, 0, false, 0, false, 0, false, 0, false, 0, false, 0, false, 0,
                           false, 0, false);
}

SkinWindow& SkinWindowTest::Record(HWND window) {
  // The position is read from the window's property each time. Removing an entry moves the later
  // ones down, so the reference should not be kept across a removal.
  SkinWindow* record = EntryAt(ReadIntProp(window, prop::kDuiIndex));
  if (!record) throw std::runtime_error("window not registered");
  return *record;
}

int SkinWindowTest::Prop(HWND window, const wchar_t* name) { return ReadIntProp(window, name); }

COLORREF SkinWindowTest::CachePixel(HWND window, int x, int y) {
  // Reads the cached frame and not the screen, so it also works for hidden windows.
  return GetPixel(ReadHandleProp<HDC>(window, prop::kCacheDc), x, y);
}

LRESULT SkinWindowTest::Mouse(HWND window, UINT message, int x, int y) {
  // SendMessageW returns after the message is handled, so the effects can be checked at once. Only
  // the press reports the left button as held.
  return SendMessageW(window, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(x, y));
}
