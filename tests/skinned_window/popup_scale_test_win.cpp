// The small windows beside the main one (more facts, all phones, 无线连接) at
// each display scale: created at 100% exactly as they always were, and after a
// WM_DPICHANGED at the new scale throughout: every control's rectangle, the
// list's columns and the font grown with it, each text still fitting its
// control, no control over another, and the window's font its own.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/all_phones_win.h"
#include "app/device_handlers_win.h"
#include "app/form_controls_win.h"
#include "app/more_facts_win.h"
#include "app/popup_window_win.h"
#include "app/wireless_win.h"
#include "common/display_scale.h"
#include "common/scoped_win.h"
#include "started_program_win.h"

namespace {

// A control at 100%: its place and size in the window, as the window has
// always laid it out.
struct ControlBox {
  int id;
  int x, y, width, height;
};

struct PopupCase {
  const char* name;
  HWND (*open)();
  SIZE size;
  std::vector<ControlBox> controls;
  int listId;                // 0: no list
  std::vector<int> columns;  // the list's column widths
  int noteId;                // the status text, given `note` for the test
  const wchar_t* note;
  bool noteWraps;
};

void PrintTo(const PopupCase& popup, std::ostream* out) { *out << popup.name; }

HWND OpenMoreFacts() {
  OnMoreFactsSelected();
  return MoreFactsWindow();
}
HWND OpenAllPhones() { return ShowAllPhonesWindow(); }
HWND OpenWireless() {
  OpenConnectDialog();
  return WirelessDialog();
}

const PopupCase kPopups[] = {
    {"MoreFacts", OpenMoreFacts, {460, 540},
     {{1, 12, 50, 430, 415}, {2, 12, 475, 80, 28}, {3, 100, 475, 96, 28}, {4, 208, 475, 234, 28}},
     1, {130, 279}, 4, L"读取于 2026-12-13 16:52:07", false},
    {"AllPhones", OpenAllPhones, {880, 420},
     {{1, 12, 50, 850, 295}, {2, 12, 355, 80, 28}, {3, 100, 355, 120, 28}, {5, 228, 355, 70, 28},
      {4, 306, 355, 556, 28}},
     1, {140, 120, 172, 110, 80, 64, 72, 64}, 4, L"共 12 部手机，读取于 2026-12-13 16:52:07", false},
    {"Wireless", OpenWireless, {360, 210},
     {{104, 16, 52, 300, 20}, {101, 16, 76, 230, 26}, {102, 256, 75, 80, 28}, {103, 16, 114, 320, 48}},
     0, {}, 103, L"地址无效：请输入如 192.168.1.7 或 192.168.1.7:5555", true},
};

const int kDpis[] = {96, 120, 144, 192};

RECT RectInParent(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

RECT WindowRect(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return r;
}

HFONT FontOf(HWND control) { return HFONT(SendMessageW(control, WM_GETFONT, 0, 0)); }

LOGFONTW LookOf(HFONT font) {
  LOGFONTW look = {};
  GetObjectW(font, sizeof look, &look);
  return look;
}

// A length at 100% times the scale, unrounded.
double Scaled(int base, int dpi) { return base * double(dpi) / DisplayScale::kBaseDpi; }

std::vector<HWND> Controls(HWND window) {
  std::vector<HWND> controls;
  for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) controls.push_back(c);
  return controls;
}

// Sends the window the message of a move to a monitor of `dpi`, with the
// rectangle that Windows would suggest: the same corner, the size at the scale.
RECT ChangeDpi(HWND window, int dpi, SIZE size) {
  RECT suggested = WindowRect(window);
  suggested.right = suggested.left + LONG(Scaled(size.cx, dpi) + 0.5);
  suggested.bottom = suggested.top + LONG(Scaled(size.cy, dpi) + 0.5);
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), LPARAM(&suggested));
  PumpMessages();
  return suggested;
}

HWND Opened(const PopupCase& popup) {
  HWND window = popup.open();
  PumpMessages();
  return window;
}

void Close(HWND window) {
  DestroyWindow(window);
  PumpMessages();
}

int TextHeightOf(HFONT font) {
  ScreenDc screen;
  SelectedObject select(screen.get(), font);
  TEXTMETRICW metrics = {};
  GetTextMetricsW(screen.get(), &metrics);
  return metrics.tmHeight;
}

// How much of a control's client width its text may take: a push button
// keeps its edge and focus rectangle, a check box its box.
int TextRoom(HWND control, DisplayScale scale) {
  RECT client;
  GetClientRect(control, &client);
  wchar_t className[32] = {};
  GetClassNameW(control, className, 32);
  if (lstrcmpiW(className, L"Button") != 0) return client.right;
  const LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
  if (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX) return client.right - scale.Px(18);
  return client.right - 2 * scale.Px(4);
}

void ExpectTextFits(HWND control, const std::wstring& text, bool wraps, DisplayScale scale, const std::string& what) {
  ASSERT_FALSE(text.empty()) << what;
  WindowDc dc(control);
  SelectedObject select(dc.get(), FontOf(control));
  RECT client;
  GetClientRect(control, &client);
  const int room = TextRoom(control, scale);
  if (wraps) {
    RECT needed = {0, 0, room, 0};
    DrawTextW(dc.get(), text.c_str(), int(text.size()), &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    EXPECT_LE(needed.right, room) << what;
    EXPECT_LE(needed.bottom, client.bottom) << what;
    return;
  }
  SIZE extent = {};
  GetTextExtentPoint32W(dc.get(), text.c_str(), int(text.size()), &extent);
  EXPECT_LE(extent.cx, room) << what << " needs " << extent.cx;
  EXPECT_LE(extent.cy, client.bottom) << what;
}

// Each column's caption fits its column, in the list's font.
void ExpectColumnsFit(HWND list, const std::string& what) {
  WindowDc dc(list);
  SelectedObject select(dc.get(), FontOf(list));
  HWND header = HWND(SendMessageW(list, LVM_GETHEADER, 0, 0));
  const int count = int(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  ASSERT_GT(count, 0) << what;
  for (int c = 0; c < count; ++c) {
    wchar_t caption[64] = {};
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT;
    column.pszText = caption;
    column.cchTextMax = 64;
    SendMessageW(list, LVM_GETCOLUMNW, WPARAM(c), LPARAM(&column));
    SIZE extent = {};
    GetTextExtentPoint32W(dc.get(), caption, lstrlenW(caption), &extent);
    EXPECT_LE(extent.cx, int(SendMessageW(list, LVM_GETCOLUMNWIDTH, WPARAM(c), 0))) << what << " column " << c;
  }
}

class PopupAt96 : public testing::TestWithParam<PopupCase> {};

TEST_P(PopupAt96, CreatedAsItAlwaysWas) {
  ASSERT_NE(StartedMainWindow(), nullptr);
  const PopupCase& popup = GetParam();
  HWND window = Opened(popup);
  ASSERT_NE(window, nullptr);
  const RECT frame = WindowRect(window);
  EXPECT_EQ(frame.right - frame.left, popup.size.cx);
  EXPECT_EQ(frame.bottom - frame.top, popup.size.cy);
  for (const ControlBox& box : popup.controls) {
    const RECT r = RectInParent(GetDlgItem(window, box.id));
    EXPECT_EQ(r.left, box.x) << box.id;
    EXPECT_EQ(r.top, box.y) << box.id;
    EXPECT_EQ(r.right - r.left, box.width) << box.id;
    EXPECT_EQ(r.bottom - r.top, box.height) << box.id;
  }
  for (size_t c = 0; c < popup.columns.size(); ++c)
    EXPECT_EQ(SendMessageW(GetDlgItem(window, popup.listId), LVM_GETCOLUMNWIDTH, c, 0), popup.columns[c]) << c;
  // the message font as the stock one has it, yet the window's own
  const LOGFONTW stock = LookOf(HFONT(GetStockObject(DEFAULT_GUI_FONT)));
  for (HWND control : Controls(window)) {
    EXPECT_NE(FontOf(control), GetStockObject(DEFAULT_GUI_FONT));
    const LOGFONTW look = LookOf(FontOf(control));
    EXPECT_EQ(look.lfHeight, stock.lfHeight);
    EXPECT_STREQ(look.lfFaceName, stock.lfFaceName);
  }
  Close(window);
}

// A scale and back: the layout at 100% again, and each font deleted once the
// window no longer uses it.
TEST_P(PopupAt96, BackAt100PercentAsCreatedAndItsFontsGoWithIt) {
  ASSERT_NE(StartedMainWindow(), nullptr);
  const PopupCase& popup = GetParam();
  HWND window = Opened(popup);
  ASSERT_NE(window, nullptr);
  const std::vector<HWND> controls = Controls(window);
  std::vector<RECT> created;
  for (HWND control : controls) created.push_back(RectInParent(control));
  const HFONT first = FontOf(controls.front());

  ChangeDpi(window, 192, popup.size);
  const HFONT doubled = FontOf(controls.front());
  EXPECT_NE(doubled, first);
  EXPECT_EQ(GetObjectType(first), 0u) << "the font at 100% is deleted";
  ChangeDpi(window, 96, popup.size);
  const RECT frame = WindowRect(window);
  EXPECT_EQ(frame.right - frame.left, popup.size.cx);
  EXPECT_EQ(frame.bottom - frame.top, popup.size.cy);
  for (size_t i = 0; i < controls.size(); ++i) {
    const RECT now = RectInParent(controls[i]);
    EXPECT_TRUE(EqualRect(&created[i], &now)) << GetDlgCtrlID(controls[i]);
  }
  EXPECT_EQ(GetObjectType(doubled), 0u) << "the font at 200% is deleted";
  const HFONT last = FontOf(controls.front());
  EXPECT_EQ(GetObjectType(last), DWORD(OBJ_FONT));
  Close(window);
  EXPECT_EQ(GetObjectType(last), 0u) << "the window's font goes with it";
}

std::string PopupName(const testing::TestParamInfo<PopupCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Popups, PopupAt96, testing::ValuesIn(kPopups), PopupName);

class PopupAtScale : public testing::TestWithParam<std::tuple<PopupCase, int>> {};

TEST_P(PopupAtScale, LaidOutAtTheNewScale) {
  ASSERT_NE(StartedMainWindow(), nullptr);
  const PopupCase& popup = std::get<0>(GetParam());
  const int dpi = std::get<1>(GetParam());
  const DisplayScale scale{dpi};
  HWND window = Opened(popup);
  ASSERT_NE(window, nullptr);
  SetWindowTextW(GetDlgItem(window, popup.noteId), popup.note);
  const int textHeightAt96 = TextHeightOf(FontOf(GetDlgItem(window, popup.noteId)));

  const RECT suggested = ChangeDpi(window, dpi, popup.size);
  const RECT frame = WindowRect(window);
  // whole on the work area: at the suggested place and size where they fit
  // (all phones at 200% is wider than the virtual screen: made as wide as it)
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT expected = PlaceInside(monitor.rcWork, {suggested.left, suggested.top},
                                    {suggested.right - suggested.left, suggested.bottom - suggested.top});
  EXPECT_TRUE(EqualRect(&frame, &expected)) << frame.left << "," << frame.top << " " << frame.right << "," << frame.bottom;
  const bool whole = EqualRect(&expected, &suggested);

  // every control where it was at 100%, times the scale; in a window that the
  // work area made smaller, inside it
  RECT client;
  GetClientRect(window, &client);
  for (const ControlBox& box : popup.controls) {
    const RECT r = RectInParent(GetDlgItem(window, box.id));
    EXPECT_NEAR(r.left, Scaled(box.x, dpi), 2) << box.id;
    if (whole) {
      EXPECT_NEAR(r.top, Scaled(box.y, dpi), 2) << box.id;
      EXPECT_NEAR(r.right, Scaled(box.x + box.width, dpi), 2) << box.id;
      EXPECT_NEAR(r.bottom, Scaled(box.y + box.height, dpi), 2) << box.id;
    }
    RECT in;
    IntersectRect(&in, &r, &client);
    EXPECT_TRUE(EqualRect(&in, &r)) << box.id << " leaves the window";
  }
  for (size_t c = 0; c < popup.columns.size(); ++c)
    EXPECT_NEAR(double(SendMessageW(GetDlgItem(window, popup.listId), LVM_GETCOLUMNWIDTH, c, 0)),
                Scaled(popup.columns[c], dpi), 2)
        << "column " << c;

  // none over another
  const std::vector<HWND> controls = Controls(window);
  ASSERT_EQ(controls.size(), popup.controls.size());
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t j = i + 1; j < controls.size(); ++j) {
      RECT a = RectInParent(controls[i]), b = RectInParent(controls[j]), both;
      EXPECT_FALSE(IntersectRect(&both, &a, &b)) << GetDlgCtrlID(controls[i]) << " over " << GetDlgCtrlID(controls[j]);
    }

  // one font of the window's own, at the scale, grown with it
  const LOGFONTW stock = LookOf(HFONT(GetStockObject(DEFAULT_GUI_FONT)));
  const HFONT font = FontOf(controls.front());
  for (HWND control : controls) EXPECT_EQ(FontOf(control), font) << GetDlgCtrlID(control);
  EXPECT_NEAR(std::abs(LookOf(font).lfHeight), Scaled(std::abs(stock.lfHeight), dpi), 1);
  if (dpi > DisplayScale::kBaseDpi) {
    EXPECT_GT(TextHeightOf(font), textHeightAt96);
  }

  // each text in its control
  for (HWND control : controls) {
    const int id = GetDlgCtrlID(control);
    if (id == popup.listId) {
      ExpectColumnsFit(control, popup.name);
      continue;
    }
    // (an empty address box is measured with a long address)
    std::wstring text = GetControlText(control);
    if (text.empty() && id != popup.noteId) text = L"192.168.100.200:5555";
    ExpectTextFits(control, text, id == popup.noteId && popup.noteWraps, scale,
                   std::string(popup.name) + " control " + std::to_string(id));
  }
  Close(window);
}

std::string ScaleName(const testing::TestParamInfo<std::tuple<PopupCase, int>>& info) {
  return std::string(std::get<0>(info.param).name) + "At" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Popups, PopupAtScale, testing::Combine(testing::ValuesIn(kPopups), testing::ValuesIn(kDpis)),
                         ScaleName);

// A window at 200% beside the main one stays inside the work area: pushed
// back from the right and the bottom edges, never past the left and top ones.
TEST(PopupPlace, InsideTheWorkArea) {
  const RECT work = {0, 0, 2560, 1400};
  struct Case {
    POINT place;
    SIZE size;
    RECT expected;
  } cases[] = {
      {{100, 100}, {920, 1080}, {100, 100, 1020, 1180}},     // fits where it is asked
      {{1432, 100}, {1760, 840}, {800, 100, 2560, 940}},     // all phones beside the main window
      {{1432, 420}, {920, 1080}, {1432, 320, 2352, 1400}},   // more facts, from a lower main window
      {{-50, -20}, {720, 420}, {0, 0, 720, 420}},            // the main window partly off the screen
      {{500, 100}, {3000, 1600}, {0, 0, 2560, 1400}},        // larger than the area: made as large as it
      {{500, 100}, {3000, 600}, {0, 100, 2560, 700}},        // wider only: narrower, its height kept
  };
  for (const Case& c : cases) {
    const RECT at = PlaceInside(work, c.place, c.size);
    EXPECT_TRUE(EqualRect(&at, &c.expected)) << c.place.x << "," << c.place.y << ": " << at.left << "," << at.top
                                             << " " << at.right << "," << at.bottom;
  }
}

}  // namespace
