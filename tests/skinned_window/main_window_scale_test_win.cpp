// The main window at every display scale: told of a monitor of another scale
// (WM_DPICHANGED), it lays itself out again at it: every control at its 100%
// place and size times the scale, its text in fonts of the scale and fitting,
// no two controls over each other, the skin's frame drawn at the scale and
// its caption buttons hit where they are drawn; back at 100% everything is
// where it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form_controls_win.h"
#include "app/main_window_win.h"
#include "common/display_scale.h"
#include "picture/bmp_image.h"
#include "skin/engine/frame_layout.h"
#include "skin/engine/frame_scale_win.h"
#include "skin/engine/window_props_win.h"
#include "started_program_win.h"
#include "tests/common/window_pixel_win.h"

namespace {

RECT RectInParent(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The width that a control's text takes in the control's own font.
int TextWidth(HWND control, const std::wstring& text) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, HFONT(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE extent = {};
  GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &extent);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return extent.cx;
}

int FontHeight(HWND control) {
  LOGFONTW font = {};
  GetObjectW(HFONT(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font.lfHeight;
}

void ChangeDpi(HWND window, int dpi) {
  RECT r;
  GetWindowRect(window, &r);
  const DisplayScale to{dpi}, from = MainWindowScale();
  RECT suggested = {r.left, r.top, r.left + to.Px(from.Base(r.right - r.left)),
                    r.top + to.Px(from.Base(r.bottom - r.top))};
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), LPARAM(&suggested));
  UpdateWindow(window);
  PumpMessages();
}

bool Overlap(const RECT& a, const RECT& b) {
  RECT both;
  return IntersectRect(&both, &a, &b) != FALSE;
}

void ExpectLaidOutAt(HWND window, DisplayScale scale) {
  RECT frame;
  GetWindowRect(window, &frame);
  // whole on its monitor's work area
  MONITORINFO monitor = {sizeof monitor};
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  RECT inside;
  IntersectRect(&inside, &frame, &monitor.rcWork);
  EXPECT_TRUE(EqualRect(&inside, &frame)) << "the window leaves the work area at " << scale.dpi;
  EXPECT_EQ(frame.right - frame.left, scale.Px(kMainWindowWidth));
  EXPECT_EQ(frame.bottom - frame.top, scale.Px(kMainWindowHeight));
  std::vector<std::pair<const ControlSpec*, RECT>> shown;
  for (const ControlSpec& c : MainWindowControls()) {
    HWND w = FormControl(c.id);
    ASSERT_NE(w, nullptr) << c.name;
    const RECT r = RectInParent(w);
    EXPECT_NEAR(r.left, scale.Px(c.x), 2) << c.name;
    EXPECT_NEAR(r.top, scale.Px(c.y), 2) << c.name;
    EXPECT_NEAR(r.right - r.left, scale.Px(c.width), 2) << c.name;
    EXPECT_NEAR(r.bottom - r.top, scale.Px(c.height), 2) << c.name;
    // the text fits: a label's whole width, a button's inside its edge
    const std::wstring text = GetControlText(w);
    if (c.kind == ControlKind::Label && !text.empty()) {
      EXPECT_LE(TextWidth(w, text), r.right - r.left) << c.name;
    }
    if (c.kind == ControlKind::PushButton) {
      EXPECT_LE(TextWidth(w, text), r.right - r.left - 4) << c.name;
    }
    if (c.kind == ControlKind::ComboBox) {
      // its items beside the drop-down arrow
      for (const std::wstring& item : SkinComboItems())
        EXPECT_LE(TextWidth(w, item), r.right - r.left - GetSystemMetrics(SM_CXVSCROLL) - 4) << c.name;
    }
    if (c.font == LabelFont::Caption14) {
      EXPECT_EQ(FontHeight(w), -scale.Px(14)) << c.name;
    }
    if (c.font == LabelFont::Value12) {
      EXPECT_EQ(FontHeight(w), -scale.Px(12)) << c.name;
    }
    if (c.parent == 0 && c.visible) shown.push_back({&c, r});
    // the panel's drawing is of its new size (the phone's picture fills it)
    if (c.kind == ControlKind::DrawingPanel) {
      BgrImage picture;
      ASSERT_TRUE(DecodeBmp24(PanelPictureAsBmp(w), picture));
      EXPECT_EQ(int(picture.width), r.right - r.left);
      EXPECT_EQ(int(picture.height), r.bottom - r.top);
    }
  }
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j)
      EXPECT_FALSE(Overlap(shown[i].second, shown[j].second)) << shown[i].first->name << " over " << shown[j].first->name;

  // the caption buttons stand where they are drawn (the cache differs from its
  // back copy, which has no items, there) and the pointer there makes them hot
  HDC back = ReadHandleProp<HDC>(window, prop::kBackDc);
  ASSERT_NE(back, nullptr);
  for (const SkinItem& item : MainRecord().items) {
    if (item.kind != SkinItemKind::CaptionButton || !item.visible) continue;
    const Box px = BoxInPixels({item.x, item.y, item.width, item.height}, scale);
    int drawn = 0;
    for (int y = px.y; y < px.y + px.height; ++y)
      for (int x = px.x; x < px.x + px.width; ++x)
        if (WholeWindowPixel(window, x, y) != GetPixel(back, x, y)) ++drawn;
    EXPECT_GT(drawn, px.width * px.height / 8) << "caption button " << int(item.id) << " at " << scale.dpi;
    MouseTo(window, px.x + px.width / 2, px.y + px.height / 2);
    EXPECT_TRUE(PumpUntil([&] {
      for (const SkinItem& now : MainRecord().items)
        if (now.kind == SkinItemKind::CaptionButton && now.id == item.id) return now.hot != 0;
      return false;
    }, 2000)) << "caption button " << int(item.id) << " at " << scale.dpi;
  }
  MouseTo(window, scale.Px(200), scale.Px(300));
  PumpMessages();
}

TEST(MainWindowScale, AtEachScaleEverythingIsTheLayoutTimesTheScaleAndFits) {
  HWND window = StartedMainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(MainWindowScale().dpi, 96);
  // the values of a phone read, at their longest usual lengths
  const std::pair<ControlId, const wchar_t*> values[] = {
      {kValueModel, L"演示手机 Q7(emulator-5554)"}, {kValueBootloader, L"unlocked G9650ZHU2ARC6"},
      {kValueMaker, L"samsung"}, {kValueRoot, L"是（su 可用：uid=0(root)）"}, {kValueAndroid, L"14 (SDK 34)"},
      {kValueKernel, L"UP1A.231005.007.G9910ZHS9FXA1"}, {kValueCid, L"11111111"},
      {kValueRadio, L"M8550-DEMO-0412,M8550-DEMO-0412"}};
  for (const auto& [id, text] : values) SetWindowTextW(FormControl(id), text);
  std::vector<RECT> before;
  for (const ControlSpec& c : MainWindowControls()) before.push_back(RectInParent(FormControl(c.id)));
  MONITORINFO monitor = {sizeof monitor};
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  const int workWidth = monitor.rcWork.right - monitor.rcWork.left;
  const int workHeight = monitor.rcWork.bottom - monitor.rcWork.top;
  for (int dpi : {120, 144, 192, 96}) {
    SCOPED_TRACE(dpi);
    ChangeDpi(window, dpi);
    const DisplayScale scale = MainWindowScale();
    // a screen too small for the window at that scale gets the largest that fits
    EXPECT_LE(scale.dpi, dpi);
    EXPECT_TRUE(scale.dpi == dpi || scale.Px(kMainWindowHeight) > workHeight - 8 ||
                scale.Px(kMainWindowWidth) > workWidth - 8) << scale.dpi;
    EXPECT_LE(scale.Px(kMainWindowHeight), workHeight);
    EXPECT_EQ(ReadIntProp(window, prop::kFrameDpi), scale.dpi);
    ExpectLaidOutAt(window, scale);
  }
  // back at 100%: pixel for pixel where it was
  size_t i = 0;
  for (const ControlSpec& c : MainWindowControls()) {
    const RECT now = RectInParent(FormControl(c.id));
    EXPECT_TRUE(EqualRect(&now, &before[i++])) << c.name;
  }
  for (const auto& value : values) SetWindowTextW(FormControl(value.first), L"");
}

}  // namespace
