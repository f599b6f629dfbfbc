// The main window as the user gets it: every control of the form present with
// its text, at its place and size, and the hidden menu.
#include <windows.h>

#include <dbt.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "app/device_notify_win.h"
#include "app/form_controls_win.h"
#include "app/main_window_win.h"
#include "common/scoped_win.h"
#include "picture/bmp_image.h"
#include "picture/dib_win.h"

namespace {

class MainWindowTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { window_ = CreateMainWindow(GetModuleHandleW(nullptr)); }
  static void TearDownTestSuite() { DestroyWindow(window_); }
  static HWND window_;
};
HWND MainWindowTest::window_ = nullptr;

RECT RectInParent(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

TEST_F(MainWindowTest, WindowTitleSizePlaceAndNoMenuBar) {
  ASSERT_NE(window_, nullptr);
  EXPECT_EQ(GetControlText(window_), L"Qelvo安卓手机信息查询工具V1.0");
  RECT r;
  GetWindowRect(window_, &r);
  EXPECT_EQ(r.left, 50);
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(r.right - r.left, 666);
  EXPECT_EQ(r.bottom - r.top, 586);
  EXPECT_EQ(GetMenu(window_), nullptr);
  EXPECT_FALSE(IsWindowVisible(window_));  // shown only once the skin is on
}

TEST_F(MainWindowTest, EveryControlAtItsPlaceWithItsText) {
  for (const ControlSpec& c : MainWindowControls()) {
    HWND w = FormControl(c.id);
    ASSERT_NE(w, nullptr) << c.name;
    HWND expectedParent = c.parent ? FormControl(ControlId(c.parent)) : window_;
    EXPECT_EQ(GetParent(w), expectedParent) << c.name;
    const RECT r = RectInParent(w);
    EXPECT_EQ(r.left, c.x) << c.name;
    EXPECT_EQ(r.top, c.y) << c.name;
    EXPECT_EQ(r.right - r.left, c.width) << c.name;
    EXPECT_EQ(r.bottom - r.top, c.height) << c.name;
    EXPECT_EQ(GetWindowLongW(w, GWL_STYLE) & WS_VISIBLE ? 1 : 0, c.visible ? 1 : 0) << c.name;
    if (c.kind != ControlKind::ComboBox) {
      EXPECT_EQ(GetControlText(w), c.text) << c.name;
    }
    if (c.kind == ControlKind::Label) {
      EXPECT_EQ(GetLabelTextColor(w), c.textColor) << c.name;
    }
  }
  EXPECT_EQ(mainForm.按钮1, FormControl(kMenuButton));
  EXPECT_EQ(GetControlText(mainForm.按钮1), L"\u25BC");
}

TEST_F(MainWindowTest, LabelFontsAndComboItems) {
  LOGFONTW lf = {};
  GetObjectW(HFONT(SendMessageW(FormControl(kCaptionModel), WM_GETFONT, 0, 0)), sizeof(lf), &lf);
  EXPECT_STREQ(lf.lfFaceName, L"宋体");
  EXPECT_EQ(lf.lfHeight, -14);
  EXPECT_EQ(lf.lfCharSet, GB2312_CHARSET);
  GetObjectW(HFONT(SendMessageW(mainForm.CID, WM_GETFONT, 0, 0)), sizeof(lf), &lf);
  EXPECT_EQ(lf.lfHeight, -12);

  HWND combo = mainForm.组合框_皮肤设置;
  ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 4);
  const wchar_t* items[] = {L"皮肤1", L"皮肤2", L"皮肤3", L"自定义皮肤"};
  for (int i = 0; i < 4; ++i) {
    wchar_t text[32] = {};
    SendMessageW(combo, CB_GETLBTEXT, i, LPARAM(text));
    EXPECT_STREQ(text, items[i]);
  }
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
}

TEST_F(MainWindowTest, HiddenMenuHoldsTheAutoRefreshItemUnchecked) {
  wchar_t text[64] = {};
  GetMenuStringW(mainForm.hiddenMenu, 0, text, 64, MF_BYPOSITION);
  EXPECT_STREQ(text, L"自动更新截图");
  GetMenuStringW(mainForm.自动更新截图, kAutoRefreshItem, text, 64, MF_BYCOMMAND);
  EXPECT_STREQ(text, L"自动刷新");
  const UINT state = GetMenuState(mainForm.自动更新截图, kAutoRefreshItem, MF_BYCOMMAND);
  EXPECT_FALSE(state & (MF_CHECKED | MF_GRAYED | MF_DISABLED));
}

// A picture in which every pixel differs from its neighbours.
BgrImage Pattern(int width, int height, int seed) {
  BgrImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(size_t(width) * height * 3);
  for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = uint8_t(i * 7 + seed + i / 781);
  return image;
}

TEST_F(MainWindowTest, PanelKeepsItsPictureAsA24BitBmp) {
  HWND panel = mainForm.画板1;
  const std::vector<uint8_t> bmp = PanelPictureAsBmp(panel);
  ASSERT_GE(bmp.size(), 54u);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[28], 24);
  EXPECT_EQ(*reinterpret_cast<const int32_t*>(&bmp[18]), 260);
  EXPECT_EQ(*reinterpret_cast<const int32_t*>(&bmp[22]), 412);
  // the panel's colour 0x00F1EDE2: blue 241, green 237, red 226 (bottom-up rows)
  EXPECT_EQ(bmp[54], 0xF1);
  EXPECT_EQ(bmp[55], 0xED);
  EXPECT_EQ(bmp[56], 0xE2);

  // a picture drawn over the whole panel comes back as drawn, and kept as the
  // background (as a capture keeps its screen) it is what a clear puts back
  const std::vector<uint8_t> before = PanelBackgroundPicture(panel);
  const BgrImage shown = Pattern(260, 412, 5);
  GdiObject picture(BitmapFromImage(shown));
  PanelDrawPicture(panel, HBITMAP(picture.get()), 0, 0, 260, 412);
  const std::vector<uint8_t> kept = PanelPictureAsBmp(panel);
  EXPECT_EQ(kept, EncodeBmp24(shown));
  PanelSetBackgroundPicture(panel, kept);
  PanelDrawText(panel, 8, 206, L"截图过大（超过3200万像素），未显示");
  ASSERT_NE(PanelPictureAsBmp(panel), kept);
  PanelClear(panel);
  EXPECT_EQ(PanelPictureAsBmp(panel), kept);
  PanelSetBackgroundPicture(panel, before);
  PanelClear(panel);
}

// Only what was drawn is put back by a clear: text anywhere (also past the
// panel's edges, in any script) and pictures leave nothing behind.
TEST_F(MainWindowTest, AClearLeavesOnlyTheBackgroundWhereverSomethingWasDrawn) {
  HWND panel = mainForm.画板1;
  const std::vector<uint8_t> before = PanelBackgroundPicture(panel);
  const std::vector<uint8_t> background = EncodeBmp24(Pattern(260, 412, 0));
  PanelSetBackgroundPicture(panel, background);
  PanelClear(panel);
  ASSERT_EQ(PanelPictureAsBmp(panel), background);

  struct Drawing {
    int x, y;
    const wchar_t* text;
  };
  const Drawing texts[] = {
      {130, 206, L"正在截图....."}, {8, 206, L"截图过大（超过3200万像素），未显示"}, {200, 400, L"WWWWWWWWWWWWWW"},
      {-6, -4, L"Ågjy|"},         {250, 100, L"fff///"},
  };
  for (const Drawing& d : texts) {
    PanelDrawText(panel, d.x, d.y, d.text);
    EXPECT_NE(PanelPictureAsBmp(panel), background) << "nothing drawn at " << d.x << "," << d.y;
    PanelClear(panel);
    EXPECT_EQ(PanelPictureAsBmp(panel), background) << "text left behind at " << d.x << "," << d.y;
  }
  GdiObject picture(BitmapFromImage(Pattern(30, 20, 99)));
  PanelDrawPicture(panel, HBITMAP(picture.get()), 240, 390, 60, 40);
  PanelDrawText(panel, 10, 10, L"1");
  PanelClear(panel);
  EXPECT_EQ(PanelPictureAsBmp(panel), background) << "picture left behind";
  PanelSetBackgroundPicture(panel, before);
  PanelClear(panel);
}

// What the window takes from WM_DEVICECHANGE: the arrival or the removal of a
// phone's interface with its path, read within the size that the broadcast
// gives; nothing of another change, another kind of device or another class.
std::vector<std::wstring> changesSeen;
void SeeArrival(const std::wstring& path) { changesSeen.push_back(L"arrived " + path); }
void SeeRemoval(const std::wstring& path) { changesSeen.push_back(L"removed " + path); }

TEST_F(MainWindowTest, APhonesInterfaceThatComesOrGoesIsPassedOnWithItsPath) {
  MainWindowEvents events;
  events.onPhoneArrived = SeeArrival;
  events.onPhoneRemoved = SeeRemoval;
  SetMainWindowEvents(events);
  const std::wstring named = L"\\\\?\\USB#VID_18D1&PID_4EE7#0B051JEC211543#{f72fe0d4-cbcb-407d-8814-9ed673d0dd6b}";
  const GUID hid = {0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};
  constexpr size_t kNameOffset = offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name);
  struct Case {
    const char* what;
    WPARAM event;
    DWORD deviceType;
    GUID interfaceClass;
    size_t sizeCut;  // bytes of the name that the broadcast's size leaves out
    std::wstring seen;
  };
  const Case cases[] = {
      {"arrival", DBT_DEVICEARRIVAL, DBT_DEVTYP_DEVICEINTERFACE, kPhoneInterfaceClass, 0, L"arrived " + named},
      {"removal", DBT_DEVICEREMOVECOMPLETE, DBT_DEVTYP_DEVICEINTERFACE, kPhoneInterfaceClass, 0, L"removed " + named},
      {"a size that ends inside the name", DBT_DEVICEARRIVAL, DBT_DEVTYP_DEVICEINTERFACE, kPhoneInterfaceClass,
       (named.size() + 1 - 10) * sizeof(wchar_t), L"arrived " + named.substr(0, 10)},
      {"a size without the name", DBT_DEVICEREMOVECOMPLETE, DBT_DEVTYP_DEVICEINTERFACE, kPhoneInterfaceClass,
       (named.size() + 1) * sizeof(wchar_t), L"removed "},
      {"a size short of the header", DBT_DEVICEARRIVAL, DBT_DEVTYP_DEVICEINTERFACE, kPhoneInterfaceClass,
       (named.size() + 1) * sizeof(wchar_t) + 4, L""},
      {"another class (a keyboard, a mouse)", DBT_DEVICEARRIVAL, DBT_DEVTYP_DEVICEINTERFACE, hid, 0, L""},
      {"a disk's volume", DBT_DEVICEARRIVAL, DBT_DEVTYP_VOLUME, kPhoneInterfaceClass, 0, L""},
      {"a removal asked for, not done", DBT_DEVICEQUERYREMOVE, DBT_DEVTYP_DEVICEINTERFACE, kPhoneInterfaceClass, 0,
       L""},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> bytes(kNameOffset + (named.size() + 1) * sizeof(wchar_t), 0);
    auto* broadcast = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_W*>(bytes.data());
    broadcast->dbcc_size = DWORD(bytes.size() - c.sizeCut);
    broadcast->dbcc_devicetype = c.deviceType;
    broadcast->dbcc_classguid = c.interfaceClass;
    memcpy(broadcast->dbcc_name, named.c_str(), (named.size() + 1) * sizeof(wchar_t));
    changesSeen.clear();
    SendMessageW(window_, WM_DEVICECHANGE, c.event, LPARAM(broadcast));
    EXPECT_EQ(changesSeen, c.seen.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.seen}) << c.what;
  }
  // the list of devices changed: no broadcast comes with it
  changesSeen.clear();
  SendMessageW(window_, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0);
  EXPECT_TRUE(changesSeen.empty());
  SetMainWindowEvents({});
}

}  // namespace
