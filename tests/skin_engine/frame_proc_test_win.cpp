/*
 * Checks how the frame's window procedure answers system messages: hit testing, size limits,
 * system commands, sizing, control colours, timers and cursors. Most tests send one message
 * directly, then compare the return value, the window properties or the item marks. The log shows
 * which messages went on to the old procedure, so a test can tell a message that was consumed from
 * one that was handled and passed on. ResizableWindow turns on the sizing zones that a window
 * attached like the application's does not have.
 */
#include "skin/engine/frame_window_proc_win.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/window_props_win.h"
#include "skin/resources/skin_theme_win.h"
#include "skin_window_test_support_win.h"

namespace {

class FrameProcTest : public SkinWindowTest {
 protected:
  // A resizable skinned window at (100, 100).
  HWND ResizableWindow() {
    HWND window = MakeWindow(400, 300);
    AttachLikeTheApplication(window);
    skinEngine->SetResizable(window, 0, false, 0, false);
    return window;
  }
};

TEST_F(FrameProcTest, HitTestOfAResizableWindow) {
  HWND window = ResizableWindow();
  RECT r;
  GetWindowRect(window, &r);
  // The table below uses screen coordinates, so it holds only if the window really stands at (100,
  // 100). Its right and bottom are then 500 and 400, which puts the right edge zone at 497 and the
  // bottom one at 397.
  ASSERT_EQ(r.left, 100);
  ASSERT_EQ(r.top, 100);
  struct Case {
    int x, y;
    LRESULT hit;
  } cases[] = {
      {110, 110, HTTOPLEFT},     {111, 110, HTCLIENT},      {111, 103, HTTOP},       {103, 150, HTLEFT},
      {104, 150, HTCLIENT},      {490, 110, HTTOPRIGHT},    {497, 150, HTRIGHT},     {496, 150, HTCLIENT},
      {250, 397, HTBOTTOM},      {250, 396, HTCLIENT},      {110, 390, HTBOTTOMLEFT}, {490, 390, HTBOTTOMRIGHT},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(c.x, c.y)), c.hit) << c.x << "," << c.y;
  }
  // maximised: the edges are still reported
  WriteProp(window, prop::kMaximize, 1);
  EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(103, 150)), HTLEFT);
}

// The first two points would be a corner and an edge of a resizable window. Here they come back as
// client area, and all three questions are in the log.
TEST_F(FrameProcTest, AFixedSizeWindowLeavesHitTestingToTheOldProcedure) {
  HWND window = MakeWindow(400, 300);
  AttachLikeTheApplication(window);
  messageLog.clear();
  for (POINT p : {POINT{100, 100}, POINT{103, 150}, POINT{499, 399}}) {
    EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), HTCLIENT);
  }
  EXPECT_EQ(Only({WM_NCHITTEST}).size(), 3u);
}

TEST_F(FrameProcTest, MinMaxInfo) {
  HWND window = ResizableWindow();
  skinEngine->SetResizable(window, 320, true, 240, true);
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  MINMAXINFO info = {};
  // Marker values in fields that the procedure has no business with; they must come back
  // unchanged.
  info.ptReserved = {7, 8};
  info.ptMaxTrackSize = {5000, 4000};
  messageLog.clear();
  SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  // The maximised size and position are those of the work area, so a maximised window leaves the
  // taskbar free.
  EXPECT_EQ(info.ptMaxSize.x, work.right - work.left);
  EXPECT_EQ(info.ptMaxSize.y, work.bottom - work.top);
  EXPECT_EQ(info.ptMaxPosition.x, work.left);
  EXPECT_EQ(info.ptMaxPosition.y, work.top);
  EXPECT_EQ(info.ptMinTrackSize.x, 320);
  EXPECT_EQ(info.ptMinTrackSize.y, 240);
  EXPECT_EQ(info.ptReserved.x, 7);
  EXPECT_EQ(info.ptMaxTrackSize.x, 5000);
  EXPECT_EQ(Only({WM_GETMINMAXINFO}).size(), 1u) << "then the old procedure";
}

// Items 1 and 2 are the maximize and restore buttons. They share one place in the caption, so
// exactly one of them may be visible at a time.
TEST_F(FrameProcTest, SystemCommandBookkeeping) {
  HWND window = MakeWindow();
  AttachWithDefaults(window);  // with maximize and restore buttons
  SkinWindow& record = Record(window);
  messageLog.clear();
  SendMessageW(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_EQ(Prop(window, prop::kMaximize), 1);
  EXPECT_EQ(record.items[1].visible, 0);
  EXPECT_EQ(record.items[2].visible, 1);
  SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_EQ(Prop(window, prop::kMinimize), 1);
  SendMessageW(window, WM_SYSCOMMAND, 0xF022, 0);  // SC_MINIMIZE with low bits: not minimise
  SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_EQ(Prop(window, prop::kMinimize), 0);
  EXPECT_EQ(Prop(window, prop::kMaximize), 0);
  EXPECT_EQ(record.items[1].visible, 1);
  EXPECT_EQ(record.items[2].visible, 0);
  // All four commands go on unchanged and in order: the bookkeeping is done in addition to the old
  // procedure's work, not instead of it.
  EXPECT_EQ(Only({WM_SYSCOMMAND}), (std::vector<LoggedMessage>{{WM_SYSCOMMAND, SC_MAXIMIZE},
                                                               {WM_SYSCOMMAND, SC_MINIMIZE},
                                                               {WM_SYSCOMMAND, 0xF022},
                                                               {WM_SYSCOMMAND, SC_RESTORE}}));
}

TEST_F(FrameProcTest, SizeWhileMinimisedIsNotRendered) {
  HWND window = MakeWindow();
  AttachLikeTheApplication(window);
  // The handle serves as evidence of painting: rendering at a new size replaces the cache bitmap,
  // so an unchanged handle means that nothing was rendered.
  const HANDLE bitmap = GetPropW(window, prop::kCacheBitmap);
  WriteProp(window, prop::kMinimize, 1);
  messageLog.clear();
  SetWindowPos(window, nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(GetPropW(window, prop::kCacheBitmap), bitmap);
  EXPECT_EQ(Only({WM_SIZE}).size(), 1u);
  WriteProp(window, prop::kMinimize, 0);
  // The size differs from the one set above, because setting the same size again would send no
  // WM_SIZE.
  SetWindowPos(window, nullptr, 0, 0, 520, 410, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_NE(GetPropW(window, prop::kCacheBitmap), bitmap);
  EXPECT_EQ(Prop(window, prop::kWidth), 520);
  // Close is 40 wide and ends 5 pixels before the right edge, hence 520 - 45.
  EXPECT_EQ(Record(window).items[0].x, 520 - 45);
}

// The message boxes, buttons, dialogs and static texts get the theme's face brush and stop here,
// while edit and list box colours go on. Of the two timers only the foreign one, 77, is passed on.
TEST_F(FrameProcTest, WhatGoesOnAndWhatStops) {
  HWND window = MakeWindow();
  AttachLikeTheApplication(window);
  HDC dc = GetDC(window);
  messageLog.clear();
  const HBRUSH face = skinTheme->faceBrush;
  for (UINT m : {WM_CTLCOLORMSGBOX, WM_CTLCOLORBTN, WM_CTLCOLORDLG, WM_CTLCOLORSTATIC}) {
    EXPECT_EQ(SendMessageW(window, m, reinterpret_cast<WPARAM>(dc), 0), reinterpret_cast<LRESULT>(face)) << m;
  }
  SendMessageW(window, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), 0);
  SendMessageW(window, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), 0);
  EXPECT_EQ(SendMessageW(window, WM_TIMER, 77, 0), 0);
  EXPECT_EQ(SendMessageW(window, WM_TIMER, kSideBorderTimer, 0), 0);
  EXPECT_EQ(SendMessageW(window, WM_NCPAINT, 1, 0), 0);
  EXPECT_EQ(SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
  RECT rect = {0, 0, 10, 10};
  EXPECT_EQ(SendMessageW(window, WM_NCCALCSIZE, 1, reinterpret_cast<LPARAM>(&rect)), 1);
  SendMessageW(window, 0x00AE, 0, 0);
  ReleaseDC(window, dc);
  // The whole log is compared, so a message that is passed on by mistake fails the test as surely
  // as a missing one.
  EXPECT_EQ(messageLog, (std::vector<LoggedMessage>{{WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc)},
                                                    {WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc)},
                                                    {WM_TIMER, 77},
                                                    {0x00AE, 0}}));
}

TEST_F(FrameProcTest, ActivationArmsTheRepairTimerOnce) {
  HWND window = MakeWindow();
  AttachLikeTheApplication(window);
  // Messages left over from creating and attaching the window are handled first, so they cannot
  // end up in the cleared log.
  PumpMessages();
  messageLog.clear();
  SendMessageW(window, WM_NCACTIVATE, TRUE, 0);
  EXPECT_EQ(Only({WM_NCACTIVATE}).size(), 1u);
  // pumps until the repair timer is dispatched or the time is up
  auto timerWithin = [](DWORD ms) {
    const DWORD start = GetTickCount();
    MSG msg;
    bool timerSeen = false;
    // each message is looked at as it is dispatched: a timer that comes due
    // between a look and a pump is not missed
    while (!timerSeen && GetTickCount() - start < ms) {
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_TIMER && msg.wParam == kSideBorderTimer) timerSeen = true;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      // Gives up the processor between looks instead of spinning until the timer is due.
      if (!timerSeen) Sleep(5);
    }
    return timerSeen;
  };
  // armed: it fires 100 ms later (a loaded machine may be late; the bound only ends a failure)
  EXPECT_TRUE(timerWithin(5000)) << "the repair timer never fired";
  // A timer that was not stopped after its first tick would come again within this time, five
  // times its 100 ms period.
  EXPECT_FALSE(timerWithin(500)) << "it fires only once";
  EXPECT_TRUE(Only({WM_TIMER}).empty()) << "timer 5566 is never passed on";
}

TEST_F(FrameProcTest, CursorFollowsTheSizingZone) {
  HWND window = ResizableWindow();
  struct Case {
    int hit;
    const wchar_t* cursor;
  } cases[] = {{HTTOP, IDC_SIZENS},         {HTBOTTOM, IDC_SIZENS},      {HTLEFT, IDC_SIZEWE},
               {HTRIGHT, IDC_SIZEWE},       {HTTOPLEFT, IDC_SIZENWSE},   {HTBOTTOMRIGHT, IDC_SIZENWSE},
               {HTTOPRIGHT, IDC_SIZENESW},  {HTBOTTOMLEFT, IDC_SIZENESW}, {HTCLIENT, IDC_ARROW},
               {HTCAPTION, IDC_ARROW}};
  for (const Case& c : cases) {
    // Clears the cursor left by the previous case. Neighbouring cases often expect the same shape,
    // so a message that set nothing could pass otherwise.
    SetCursor(nullptr);
    EXPECT_EQ(SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(c.hit, WM_MOUSEMOVE)),
              1);
    // The handles can be compared because system cursors are shared: loading the same one again
    // returns the same handle.
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, c.cursor)) << c.hit;
  }
  messageLog.clear();
  // The first parameter names the window under the pointer. Here it is not this window, so the
  // message has to go on, although the hit code is a sizing edge.
  SendMessageW(window, WM_SETCURSOR, 0, MAKELPARAM(HTLEFT, WM_MOUSEMOVE));  // another window's cursor
  EXPECT_EQ(Only({WM_SETCURSOR}).size(), 1u);
}

}  // namespace
