/*
 * Attaches real windows to the skin engine and checks what that leaves on them: a record of drawn
 * items, window properties, a changed style, a replaced window procedure and cached GDI objects.
 * The tests read these back from two places, the engine's record of the window and the properties
 * on the window itself. Later tests attach a second time, pass a handle that is no window, and
 * destroy windows to see that the record, the procedure and the GDI objects are given up again.
 * The count of skinned windows is shared by all windows, so tests that check it depend on earlier
 * windows being gone.
 */
#include "skin/engine/skin_engine.h"
#include "skin/engine/window_props_win.h"
#include "skin_window_test_support_win.h"
#include "../skin_resources/test_pictures_win.h"

namespace {

using AttachTest = SkinWindowTest;

struct ExpectedItem {
  SkinItemKind kind;
  int id;
};

// The count is asserted first because the loop indexes the record's items by the expected list.
// Items are numbered from one: the item at position 0 carries index 1.
void ExpectItems(const SkinWindow& record, const std::vector<ExpectedItem>& expected) {
  ASSERT_EQ(record.itemCount(), static_cast<int>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(record.items[i].kind, expected[i].kind) << i;
    EXPECT_EQ(static_cast<int>(record.items[i].id), expected[i].id) << i;
    EXPECT_EQ(record.items[i].index, static_cast<int>(i + 1));
  }
}

TEST_F(AttachTest, TheApplicationsArguments) {
  HWND window = MakeWindow();
  AttachLikeTheApplication(window);
  const SkinWindow& record = Record(window);
  ExpectItems(record, {{SkinItemKind::CaptionButton, 1},
                       {SkinItemKind::CaptionButton, 4},
                       {SkinItemKind::CaptionButton, 7},
                       {SkinItemKind::Text, 0}});
  // Counts from one like the items' own index, so 4 is the Text item at items[3].
  EXPECT_EQ(record.statusIndex, 4);
  EXPECT_EQ(record.hotIndex, -1);
  EXPECT_EQ(record.pressedIndex, -1);
  EXPECT_EQ(record.nextTabX, 5);
  EXPECT_EQ(Prop(window, prop::kBannerHeight), 80);
  EXPECT_EQ(Prop(window, prop::kStatusHeight), 25);
  EXPECT_EQ(Prop(window, prop::kMinWidth), 150);
  EXPECT_EQ(Prop(window, prop::kMinHeight), 100);
  EXPECT_EQ(Prop(window, prop::kSizeBox), 0);
  EXPECT_EQ(GetPropW(window, prop::kMaximizeBox), nullptr);
  EXPECT_EQ(Prop(window, prop::kDuiIndex), 1);
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME; a result of 0 means that both are gone.
  EXPECT_EQ(style & WS_CAPTION, 0);
  EXPECT_EQ(style & WS_THICKFRAME, 0);
  EXPECT_NE(style & WS_SYSMENU, 0);
  EXPECT_NE(style & WS_MINIMIZEBOX, 0);
  // caption buttons from the right edge, the status strip along the bottom
  EXPECT_EQ(record.items[0].x, 666 - 45);
  // The first button spans 621 to 661 in a window 666 wide; the next ones start 27 further left
  // each time, at 594 and 567.
  EXPECT_EQ(record.items[0].rect.right, 666 - 5);
  EXPECT_EQ(record.items[1].x, 666 - 72);
  EXPECT_EQ(record.items[2].x, 666 - 99);
  EXPECT_EQ(record.items[3].y, 586 - 25 - 3);
  // the whole window is client area
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 666);
  EXPECT_EQ(client.bottom, 586);
}

TEST_F(AttachTest, HeightsAndTheirDefaults) {
  // Each height comes with a flag that says whether it was given, so a 0 that was passed differs
  // from no value: a given banner of 0 is raised to 26, an absent one becomes 80. A given status
  // height of 0 is kept and means no strip, which leaves one item and a statusIndex of 0.
  struct Case {
    int banner;
    bool bannerGiven;
    int status;
    bool statusGiven;
    int storedBanner, storedStatus, itemCount, statusIndex;
  } cases[] = {
      {10, true, 25, true, 26, 25, 2, 2},    // below 26 becomes 26
      {0, true, 25, true, 26, 25, 2, 2},
      {0, false, 0, false, 80, 26, 2, 2},    // absent: 80 and 26
      {100, true, 0, true, 100, 0, 1, 0},    // no status strip
  };
  for (const Case& c : cases) {
    // The style has no minimize or maximize box, so the item count changes only with the status
    // strip.
    HWND window = MakeWindow(400, 300, WS_POPUP | WS_CAPTION | WS_SYSMENU);
    skinEngine->AttachWindow(window, c.banner, c.bannerGiven, c.status, c.statusGiven, 0, true, 0, true, 0,
                             false, 0, false, 0, false, 0, false, 0, false);
    EXPECT_EQ(Prop(window, prop::kBannerHeight), c.storedBanner) << c.banner;
    EXPECT_EQ(Prop(window, prop::kStatusHeight), c.storedStatus) << c.banner;
    EXPECT_EQ(Record(window).itemCount(), c.itemCount) << c.banner;
    EXPECT_EQ(Record(window).statusIndex, c.statusIndex) << c.banner;
    DestroyWindow(window);
  }
}

TEST_F(AttachTest, MaximizeButtonsFollowTheStyleAndTheSystemMenu) {
  HWND plain = MakeWindow();
  AttachWithDefaults(plain);  // WS_OVERLAPPEDWINDOW: minimize and maximize from the style
  ExpectItems(Record(plain), {{SkinItemKind::CaptionButton, 1},
                              {SkinItemKind::CaptionButton, 3},
                              {SkinItemKind::CaptionButton, 2},
                              {SkinItemKind::CaptionButton, 4},
                              {SkinItemKind::Text, 0}});
  EXPECT_EQ(Prop(plain, prop::kMaximizeBox), 1);
  EXPECT_EQ(Record(plain).items[1].visible, 1);
  // Items 1 and 2, with ids 3 and 2, share one place and exactly one of them is visible, depending
  // on whether the window is maximized. The next button therefore stands one step of 27 from both,
  // not two.
  EXPECT_EQ(Record(plain).items[2].visible, 0);
  EXPECT_EQ(Prop(plain, prop::kMaximize), 0);
  EXPECT_EQ(Record(plain).items[1].x, Record(plain).items[2].x);
  EXPECT_EQ(Record(plain).items[3].x, Record(plain).items[1].x - 27);

  HWND zoomed = MakeWindow();
  // Maximized before it is attached, since the test is about the state that attaching finds.
  ShowWindow(zoomed, SW_MAXIMIZE);
  AttachWithDefaults(zoomed);
  EXPECT_EQ(Record(zoomed).items[1].visible, 0);
  EXPECT_EQ(Record(zoomed).items[2].visible, 1);
  EXPECT_EQ(Prop(zoomed, prop::kMaximize), 1);

  HWND noMenuEntry = MakeWindow();
  // GetSystemMenu with FALSE hands out this window's own copy of the menu, so other windows keep
  // their entry. The style still has its maximize box; the missing menu entry alone removes both
  // buttons.
  DeleteMenu(GetSystemMenu(noMenuEntry, FALSE), SC_MAXIMIZE, MF_BYCOMMAND);
  AttachWithDefaults(noMenuEntry);
  ExpectItems(Record(noMenuEntry), {{SkinItemKind::CaptionButton, 1},
                                    {SkinItemKind::CaptionButton, 4},
                                    {SkinItemKind::Text, 0}});
}

TEST_F(AttachTest, AttachingTwiceRefreshesTheOneEntry) {
  HWND window = MakeWindow();
  AttachLikeTheApplication(window);
  HDC cache = ReadHandleProp<HDC>(window, prop::kCacheDc);
  // a mark in the client panel survives every call that does not rebuild the frame
  auto rebuilt = [&] {
    const bool gone = GetPixel(cache, 300, 300) != RGB(1, 2, 3);
    SetPixel(cache, 300, 300, RGB(1, 2, 3));
    return gone;
  };
  // Only plants the first mark; the answer means nothing yet.
  rebuilt();
  // The banner goes from 80 to 100 and some options differ from the first call, but only the
  // height may take effect.
  skinEngine->AttachWindow(window, 100, true, 25, true, 0, true, 1, true, 0, true, 1, true, 1, true, 0, false,
                           0, false);
  EXPECT_EQ(skinnedWindowCount(), 1);
  EXPECT_EQ(Prop(window, prop::kBannerHeight), 100);
  EXPECT_EQ(Record(window).itemCount(), 4);      // the same items
  EXPECT_EQ(Prop(window, prop::kSizeBox), 0);  // options stay as they were
  EXPECT_TRUE(rebuilt()) << "a changed banner forces a rebuild";
  AttachLikeTheApplication(window);  // back to 80: one more rebuild
  EXPECT_TRUE(rebuilt());
  skinEngine->AttachWindow(window, 80, true, 25, true, 0, false, 0, false, 0, false, 0, false, 0, false, 0,
                           false, 0, false);
  EXPECT_FALSE(rebuilt()) << "same heights, same size: no rebuild";
}

TEST_F(AttachTest, NotAWindow) {
  // Any value that is no window handle will do; the call must return 0 and add no entry.
  EXPECT_EQ(skinEngine->AttachWindow(reinterpret_cast<HWND>(0x1234), 80, true, 25, true, 0, false, 0, false, 0,
                                     false, 0, false, 0, false, 0, false, 0, false),
            0);
  EXPECT_EQ(skinnedWindowCount(), 0);
}

TEST_F(AttachTest, DestroyingTheFirstOfTwoRenumbersTheSecond) {
  HWND first = MakeWindow();
  HWND second = MakeWindow();
  AttachLikeTheApplication(first);
  AttachLikeTheApplication(second);
  EXPECT_EQ(Prop(second, prop::kDuiIndex), 2);
  DestroyWindow(first);
  EXPECT_EQ(skinnedWindowCount(), 1);
  // The index is a position counted from one, so the second window moves from 2 to 1 once the
  // first is gone, and its record must still be found under the new number.
  EXPECT_EQ(Prop(second, prop::kDuiIndex), 1);
  EXPECT_EQ(Record(second).hwnd, second);
  DestroyWindow(second);
  EXPECT_EQ(skinnedWindowCount(), 0);
}

TEST_F(AttachTest, TeardownPutsTheOldProcedureBackBeforeWmDestroyGoesOn) {
  HWND window = MakeWindow();
  // Has to be read before attaching, as afterwards the window reports the engine's procedure.
  const WNDPROC original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
  AttachLikeTheApplication(window);
  EXPECT_NE(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)), original);
  EXPECT_EQ(GetPropW(window, prop::kWndProc), reinterpret_cast<HANDLE>(original));
  messageLog.clear();
  DestroyWindow(window);
  EXPECT_EQ(procedureAtDestroy, original);
  EXPECT_EQ(registryCountAtDestroy, 0);
  // Each message arrives exactly once and in this order, so the change of procedure in the middle
  // of the teardown neither swallows nor repeats one.
  EXPECT_EQ(Only({WM_DESTROY, WM_NCDESTROY}), (std::vector<LoggedMessage>{{WM_DESTROY, 0}, {WM_NCDESTROY, 0}}));
}

TEST_F(AttachTest, WindowsThatComeAndGoLeaveNoGdiObject) {
  auto cacheObjects = [](HWND window) {
    std::vector<HGDIOBJ> objects;
    for (const wchar_t* name : {prop::kCacheDc, prop::kBackDc, prop::kCacheBitmap, prop::kBackBitmap}) {
      objects.push_back(ReadHandleProp<HGDIOBJ>(window, name));
    }
    return objects;
  };
  // each window's own objects are looked at (Wine keeps no count of GDI objects)
  for (int i = 0; i < 200; ++i) {
    HWND window = MakeWindow(300, 200);
    AttachLikeTheApplication(window);
    // The handles are copied while the window lives, because its properties can't be read after
    // DestroyWindow.
    const std::vector<HGDIOBJ> objects = cacheObjects(window);
    for (HGDIOBJ object : objects) {
      // GetObjectType returns 0 for a handle that is not valid. Without this check, a property
      // that was never set would pass the test after the destruction as if its object had been
      // freed.
      ASSERT_NE(GetObjectType(object), 0u) << i;
    }
    DestroyWindow(window);
    for (HGDIOBJ object : objects) {
      ASSERT_EQ(GetObjectType(object), 0u) << "window " << i << " leaked";
    }
    windows_.clear();
  }
  PumpMessages();
  EXPECT_EQ(skinnedWindowCount(), 0);
}

}  // namespace
