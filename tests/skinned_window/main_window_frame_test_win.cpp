// The main window after start-up as the user sees it: the skin's own frame
// instead of the standard caption, the caption buttons from the right edge,
// the status line, and the push buttons painted from the control strip.
#include <gtest/gtest.h>

#include "app/main_window_win.h"
#include "app/skin_setup_win.h"
#include "skin/engine/window_props_win.h"
#include "skin/resources/skin_theme_win.h"
#include "started_program_win.h"
#include "tests/common/window_pixel_win.h"

namespace {

int Width(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return r.right - r.left;
}

TEST(SkinnedMainWindow, NoStandardCaptionAndTheCaptionButtonsFromTheRightEdge) {
  HWND window = StartedMainWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & WS_CAPTION, 0);
  RECT client, frame;
  GetClientRect(window, &client);
  GetWindowRect(window, &frame);
  EXPECT_EQ(client.right, frame.right - frame.left) << "no non-client area";
  EXPECT_EQ(client.bottom, frame.bottom - frame.top);

  const int w = Width(window);
  struct Expected {
    SkinButtonId id;
    int x, width;
  } expected[] = {{SkinButtonId::Close, w - 45, 40}, {SkinButtonId::Minimize, w - 72, 27},
                  {SkinButtonId::Help, w - 99, 27}};
  std::vector<SkinItem> buttons;
  for (const SkinItem& item : MainRecord().items)
    if (item.kind == SkinItemKind::CaptionButton && item.visible) buttons.push_back(item);
  ASSERT_EQ(buttons.size(), 3u) << "no maximise button";
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(buttons[i].id, expected[i].id) << i;
    EXPECT_EQ(buttons[i].x, expected[i].x) << i;
    EXPECT_EQ(buttons[i].rect.right - buttons[i].rect.left, expected[i].width) << i;
  }
  EXPECT_EQ(ReadIntProp(window, prop::kBannerHeight), 80);
  EXPECT_EQ(ReadIntProp(window, prop::kSizeBox), 0) << "not resizable by its edges";
  EXPECT_EQ(ReadProp(window, prop::kHelpClick), reinterpret_cast<intptr_t>(OpenMakerSite));
}

TEST(SkinnedMainWindow, TheStatusStripShowsTheLine) {
  HWND window = StartedMainWindow();
  SkinWindow& record = MainRecord();
  ASSERT_GE(record.statusIndex, 1);
  const SkinItem& status = record.items[size_t(record.statusIndex - 1)];
  EXPECT_EQ(status.text, kStatusLine);
  RECT r;
  GetWindowRect(window, &r);
  EXPECT_EQ(status.y, (r.bottom - r.top) - 25 - 3);
  EXPECT_EQ(status.height, 25);
  // the back copy holds the strip as it is before the items are drawn
  HDC plain = ReadHandleProp<HDC>(window, prop::kBackDc);
  UpdateWindow(window);
  PumpMessages();
  int ink = 0;
  for (int y = status.y + 4; y < status.y + status.height - 4; ++y)
    for (int x = status.x; x < status.x + 300; ++x)
      if (WholeWindowPixel(window, x, y) != GetPixel(plain, x, y)) ++ink;
  EXPECT_GT(ink, 300) << "the line's text is in the window";
}

// The button's four corners as the button shows them against the corners of a
// cell of the control strip (corners are copied unscaled).
void ExpectCell(HWND button, int cellX, const char* what) {
  RECT r;
  GetWindowRect(button, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  HDC strip = skinTheme->memoryDc;
  const POINT corners[][2] = {{{1, 1}, {1, 1}},
                              {{w - 2, 1}, {38, 1}},
                              {{1, h - 2}, {1, 21}},
                              {{w - 2, h - 2}, {38, 21}}};
  for (const auto& c : corners)
    EXPECT_EQ(WholeWindowPixel(button, c[0].x, c[0].y), GetPixel(strip, cellX + c[1].x, c[1].y))
        << what << " at " << c[0].x << "," << c[0].y;
}

TEST(SkinnedMainWindow, PushButtonsShowTheStripsNormalHotPressedAndDisabledCells) {
  StartedMainWindow();
  HWND read = mainForm.按钮_读取信息;
  HWND other = mainForm.按钮_刷新屏幕;
  for (HWND button : {read, mainForm.按钮_屏幕截图, other, mainForm.按钮1})
    EXPECT_EQ(ReadIntProp(button, prop::kWindowType), 5) << "skinned";
  // the strip's four cells differ where this test looks
  HDC strip = skinTheme->memoryDc;
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b) ASSERT_NE(GetPixel(strip, a * 40 + 1, 1), GetPixel(strip, b * 40 + 1, 1));

  // away from every button first
  MouseTo(mainForm.画板1, 100, 100);
  PumpUntil([&] { return ReadIntProp(read, prop::kDrawState) == 0; });
  ExpectCell(read, 0, "normal");

  RECT r;
  GetWindowRect(read, &r);
  MouseTo(read, (r.right - r.left) / 2, (r.bottom - r.top) / 2);
  ASSERT_TRUE(PumpUntil([&] { return ReadIntProp(read, prop::kDrawState) == 1; })) << "hover";
  ExpectCell(read, 40, "hot");
  ExpectCell(other, 0, "another button stays normal");

  LeftButton(true);
  ASSERT_TRUE(PumpUntil([&] { return ReadIntProp(read, prop::kDrawState) == 2; })) << "press";
  ExpectCell(read, 80, "pressed");
  // released away from the button: no click
  MouseTo(mainForm.画板1, 100, 100);
  LeftButton(false);
  PumpUntil([&] { return ReadIntProp(read, prop::kDrawState) == 0; });

  // disabled, as during a read, whatever the mouse does
  EnableWindow(read, FALSE);
  MouseTo(read, (r.right - r.left) / 2, (r.bottom - r.top) / 2);
  PumpUntil([&] { return ReadIntProp(read, prop::kDrawState) == 1; }, 1000);
  PumpMessages();
  ExpectCell(read, 120, "disabled");
  EnableWindow(read, TRUE);
  PumpMessages();
  ExpectCell(read, ReadIntProp(read, prop::kDrawState) * 40, "enabled again");
  MouseTo(mainForm.画板1, 100, 100);
}

}  // namespace
