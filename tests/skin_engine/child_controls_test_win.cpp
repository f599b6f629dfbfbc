/*
 * Checks what SkinChildControls does to the children of a host window: which buttons become
 * owner-drawn, which procedure each window gets, how a click changes the check property, and what
 * is painted. Each test creates its children first and then calls SkinChildControls on their
 * parent. Results are read back from window properties, from the messages that reached the old
 * procedure, and from pixels compared with the theme's strip.
 */
#include "skin/engine/child_controls_win.h"
#include "skin/engine/window_props_win.h"
#include "skin/resources/skin_theme_win.h"
#include "tests/common/window_pixel_win.h"
#include "skin_window_test_support_win.h"

namespace {

class ChildControlsTest : public SkinWindowTest {
 protected:
  HWND Child(const wchar_t* cls, DWORD style, int y = 10, int width = 100, int height = 30) {
    return CreateWindowExW(0, cls, L"按钮", WS_CHILD | WS_VISIBLE | style, 10, y, width, height, host, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  }
  void SetUp() override {
    SkinWindowTest::SetUp();
    host = MakeWindow(400, 300);
  }
  HWND host = nullptr;
};

TEST_F(ChildControlsTest, PushButtonsAreSkinnedAndEveryWindowGetsAProcedureOnce) {
  HWND defPush = Child(L"BUTTON", BS_DEFPUSHBUTTON);
  HWND pushLike = Child(L"BUTTON", BS_AUTOCHECKBOX | BS_PUSHLIKE, 50);
  HWND checkBox = Child(L"BUTTON", BS_AUTOCHECKBOX, 90);
  HWND group = Child(L"BUTTON", BS_GROUPBOX, 130);
  HWND edit = Child(L"EDIT", 0, 170);
  // The check is set before skinning, because an owner-drawn button no longer keeps one for the
  // system. The state has to be carried into the kCheck property, or the button would lose its
  // mark.
  SendMessageW(pushLike, BM_SETCHECK, BST_CHECKED, 0);
  SkinChildControls(host);
  for (HWND skinned : {defPush, pushLike}) {
    EXPECT_EQ(Prop(skinned, prop::kWindowType), 5);
    EXPECT_EQ(GetWindowLongPtrW(skinned, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(ButtonProc));
    // The low four bits of the style hold the button type, and 0xB is BS_OWNERDRAW.
    EXPECT_EQ(GetWindowLongW(skinned, GWL_STYLE) & 0xF, 0xB) << "owner-drawn";
  }
  EXPECT_EQ(Prop(pushLike, prop::kCheck), 1);
  for (HWND other : {checkBox, group, edit, host}) {
    EXPECT_EQ(Prop(other, prop::kWindowType), 0);
    EXPECT_EQ(GetWindowLongPtrW(other, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(ControlHostProc));
  }
  // If the second call saved the current procedure again, ButtonProc would be stored as its own
  // predecessor and forwarding would never reach the real one.
  const HANDLE firstOld = GetPropW(defPush, prop::kWndProc);
  SkinChildControls(host);
  EXPECT_EQ(GetPropW(defPush, prop::kWndProc), firstOld) << "no second subclassing";
  EXPECT_EQ(SendMessageW(pushLike, BM_GETCHECK, 0, 0), 1) << "answered from the property";
  EXPECT_EQ(Prop(pushLike, prop::kCheck), 1);
}

TEST_F(ChildControlsTest, AClickFlipsTheCheckAndStillNotifiesTheParent) {
  HWND button = Child(L"BUTTON", BS_PUSHBUTTON);
  SkinChildControls(host);
  messageLog.clear();
  // The check goes from 0 to 1 and back to 0. The draw state is 2 while the button is held and 1
  // after the release, because the pointer is still over it.
  for (int expected : {1, 0}) {
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(Prop(button, prop::kDrawState), 2);
    SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(Prop(button, prop::kCheck), expected);
    EXPECT_EQ(Prop(button, prop::kDrawState), 1);
  }
  PumpMessages();
  const auto commands = Only({WM_COMMAND});
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(HIWORD(commands[0].wParam), BN_CLICKED);
}


TEST_F(ChildControlsTest, ButtonsAreDrawnFromTheStripDisabledWhateverTheMouse) {
  HWND shown = MakeWindow(400, 300, WS_OVERLAPPEDWINDOW, true);
  HWND button = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 100, 30, shown,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  SkinChildControls(shown);
  HDC strip = skinTheme->memoryDc;
  // The cells are 40 pixels apart, one for each draw state. The last case has state 1, which would
  // pick x 40, but being disabled moves it to 120.
  struct Case {
    bool enabled;
    int state, cellX;
  } cases[] = {{true, 0, 0}, {true, 1, 40}, {true, 2, 80}, {false, 1, 120}};
  for (const Case& c : cases) {
    EnableWindow(button, c.enabled);
    WriteProp(button, prop::kDrawState, c.state);
    InvalidateRect(button, nullptr, FALSE);
    UpdateWindow(button);
    PumpMessages();
    // corners unscaled, the centre stretched from the cell's centre
    EXPECT_EQ(ClientPixel(button, 1, 1), GetPixel(strip, c.cellX + 1, 1)) << c.cellX;
    // Two pixels in from the far corner on both sides: 98 = 100 - 2 and 28 = 30 - 2 in the button,
    // 38 = 40 - 2 and 21 = 23 - 2 in the cell.
    EXPECT_EQ(ClientPixel(button, 98, 28), GetPixel(strip, c.cellX + 38, 21)) << c.cellX;
    EXPECT_EQ(ClientPixel(button, 50, 15), GetPixel(strip, c.cellX + 20, 11)) << c.cellX;
  }
}

// Both items have to show up in the log: a check box that the skin does not paint, and a control
// type that is no button at all.
TEST_F(ChildControlsTest, DrawItemOfOtherControlsGoesToTheOldProcedure) {
  HWND plain = Child(L"BUTTON", BS_AUTOCHECKBOX);
  SkinChildControls(host);
  DRAWITEMSTRUCT item = {};
  item.CtlType = ODT_BUTTON;
  item.hwndItem = plain;
  messageLog.clear();
  SendMessageW(host, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
  item.CtlType = ODT_LISTBOX;
  SendMessageW(host, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(Only({WM_DRAWITEM}).size(), 2u);
}

}  // namespace
