/*
 * Drives the engine's operations on real windows: status text, tabs, resizing, click handlers and
 * the skinning of child controls. A test makes a hidden window, usually attaches it first, calls
 * skinEngine, and then reads the outcome from the registry record, the window properties and the
 * Win32 styles. Tab clicks go in as mouse messages and come out as calls of TabRoutine, which
 * counts them in tabCalls. Operations that need a record must do nothing on a window that was not
 * attached, while the click handlers are kept as window properties and need no record.
 */
#include "skin/engine/engine_operations_win.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/window_props_win.h"
#include "skin/resources/skin_theme_win.h"
#include "skin_window_test_support_win.h"

namespace {

using OperationsTest = SkinWindowTest;

// Shared by the whole program and not reset by the fixture, so a test sets it to 0 before it
// counts.
int tabCalls = 0;
int __stdcall TabRoutine(int, int, int) { return ++tabCalls; }

// A page window: a popup with a caption that adding the tab turns into a child.
HWND MakePage(DWORD visible = 0) {
  // The page starts without a parent; adding it as a tab gives it one. Passing WS_VISIBLE makes it
  // start shown, so that a test can tell that the engine hid it.
  return CreateWindowExW(0, L"STATIC", L"page", WS_POPUP | WS_CAPTION | visible, 0, 0, 50, 50, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

// Shown as far as the page itself goes (the test windows stay hidden).
bool Shown(HWND page) { return (GetWindowLongW(page, GWL_STYLE) & WS_VISIBLE) != 0; }

// The flag after the page says whether there is one, so a tab without a page passes a null handle
// and false.
int AddTab(HWND window, const wchar_t* caption, HWND page = nullptr) {
  return skinEngine->AddTab(window, caption, {}, page, page != nullptr, TabRoutine, true);
}

TEST_F(OperationsTest, StatusText) {
  HWND window = MakeWindow();
  AttachLikeTheApplication(window);
  skinEngine->SetStatusText(window, L"first");
  skinEngine->SetStatusText(window, L"second");
  // The status item follows the three caption buttons, which makes it items[3]. The second text
  // replaces the first.
  EXPECT_EQ(Record(window).items[3].text, L"second");
  HWND noStrip = MakeWindow();
  // The second value, the status height, is given as 0, so this window gets no status item.
  skinEngine->AttachWindow(noStrip, 80, true, 0, true, 0, true, 0, true, 0, true, 0, true, 0, true, 0, false, 0,
                           false);
  skinEngine->SetStatusText(noStrip, L"nowhere");  // no status strip: nothing
  for (const SkinItem& item : Record(noStrip).items) EXPECT_TRUE(item.text.empty());
  HWND never = MakeWindow();
  skinEngine->SetStatusText(never, L"nowhere");  // never attached: nothing
  EXPECT_EQ(skinEngine->SelectTab(never, L"a"), 0);
  EXPECT_EQ(skinEngine->RemoveTab(never, L"a"), 0);
  EXPECT_EQ(AddTab(never, L"a"), 0);
  EXPECT_EQ(skinEngine->SetResizable(never, 0, false, 0, false), 0);
  EXPECT_EQ(GetPropW(never, prop::kSizeBox), nullptr);
}

TEST_F(OperationsTest, TabsStandSideBySideAndTheFirstIsSelected) {
  HWND window = MakeWindow();
  // The banner is asked for at 60, but a tab starts at y 27 and is 52 high, so it ends at 79 and
  // does not fit. Adding the first tab therefore raises the banner to 80.
  skinEngine->AttachWindow(window, 60, true, 25, true, 1, true, 0, true, 0, true, 0, true, 0, true, 0, false, 0,
                           false);
  HWND page = MakePage(WS_VISIBLE);
  EXPECT_EQ(AddTab(window, L"one", page), 1);
  EXPECT_EQ(Prop(window, prop::kBannerHeight), 80) << "raised for the tabs";
  AddTab(window, L"two");
  AddTab(window, L"three");
  const SkinWindow& record = Record(window);
  EXPECT_EQ(record.tabCount, 3);
  // Tabs are 60 wide and stand 62 apart: 5, 67, 129, and 191 for the next one.
  EXPECT_EQ(record.nextTabX, 191);
  // A position counted from 1. With Close, Minimize, the status item and three tabs there are six
  // items, so the first tab is number 4 and is read below as items[3].
  const int first = record.itemCount() - 2;  // tabs come after the caption buttons and the status item
  const int xs[] = {5, 67, 129};
  for (int i = 0; i < 3; ++i) {
    const SkinItem& tab = record.items[first - 1 + i];
    EXPECT_EQ(tab.kind, SkinItemKind::Tab);
    EXPECT_EQ(tab.x, xs[i]);
    EXPECT_EQ(tab.y, 27);
    EXPECT_EQ(tab.width, 60);
    EXPECT_EQ(tab.height, 52);
    EXPECT_EQ(tab.selected, i == 0 ? 1 : 0);
    EXPECT_EQ(tab.icon, skinDrawing.defaultTabIcon);
  }
  EXPECT_EQ(GetParent(page), window);
  const LONG pageStyle = GetWindowLongW(page, GWL_STYLE);
  EXPECT_NE(pageStyle & WS_CHILD, 0);
  EXPECT_EQ(pageStyle & (WS_POPUP | WS_CAPTION), 0);
  // The page was made with WS_VISIBLE, so adding the tab must have cleared it, even though that
  // tab is the selected one.
  EXPECT_FALSE(Shown(page)) << "the first tab's page is not shown when added";
}

TEST_F(OperationsTest, RemovingTheMiddleTabMovesTheThird) {
  HWND window = MakeWindow();
  AttachLikeTheApplication(window);
  AddTab(window, L"one");
  AddTab(window, L"two");
  AddTab(window, L"three");
  const int before = Record(window).itemCount();
  EXPECT_EQ(skinEngine->RemoveTab(window, L"two"), 1);
  EXPECT_EQ(skinEngine->RemoveTab(window, L"four"), 0);
  const SkinWindow& record = Record(window);
  EXPECT_EQ(record.itemCount(), before - 1);
  EXPECT_EQ(record.items.back().text, L"three");
  // The third tab moves left by one step of 62, from 129 to 67, and its hit rectangle has to move
  // with it or clicks would miss the tab.
  EXPECT_EQ(record.items.back().x, 67);
  EXPECT_EQ(record.items.back().rect.left, 67);
  // tabCount keeps its value on removal, so with two tabs left it still reads 3 and cannot serve
  // as the number of tabs present. The next free position does go back, from 191 to 129.
  EXPECT_EQ(record.tabCount, 3);
  EXPECT_EQ(record.nextTabX, 129);
}

TEST_F(OperationsTest, SelectingAndClickingTabs) {
  HWND window = MakeWindow();
  AttachLikeTheApplication(window);
  HWND pageOne = MakePage(), pageTwo = MakePage();
  AddTab(window, L"one", pageOne);
  AddTab(window, L"two", pageTwo);
  SkinWindow& record = Record(window);
  // These point into the item list, so they are taken once both tabs are in, and no item is added
  // or removed while they are used.
  SkinItem* one = &record.items[record.itemCount() - 2];
  SkinItem* two = &record.items[record.itemCount() - 1];
  EXPECT_EQ(skinEngine->SelectTab(window, L"two"), 1);
  EXPECT_EQ(one->selected, 0);
  EXPECT_EQ(two->selected, 1);
  EXPECT_TRUE(Shown(pageTwo));
  EXPECT_FALSE(Shown(pageOne));
  EXPECT_EQ(GetPropW(window, prop::kChildWindow), pageTwo);
  RECT r;
  GetWindowRect(pageTwo, &r);
  // The page fills the area between banner and status strip: 666 - 6 = 660 wide and 586 - 81 - 25
  // - 3 = 477 high.
  EXPECT_EQ(r.right - r.left, 666 - 6);
  EXPECT_EQ(r.bottom - r.top, 586 - 81 - 25 - 3);
  EXPECT_EQ(skinEngine->SelectTab(window, L"none"), 0);

  tabCalls = 0;
  // A click needs both the press and the release on the same tab. It must call the routine once
  // and also switch the selection and the pages, as SelectTab does.
  Mouse(window, WM_LBUTTONDOWN, one->x + 10, one->y + 10);
  Mouse(window, WM_LBUTTONUP, one->x + 10, one->y + 10);
  EXPECT_EQ(tabCalls, 1);
  EXPECT_EQ(one->selected, 1);
  EXPECT_EQ(two->selected, 0);
  EXPECT_TRUE(Shown(pageOne));
  EXPECT_FALSE(Shown(pageTwo));
  Mouse(window, WM_LBUTTONDOWN, one->x + 10, one->y + 10);  // the selected tab does not fire
  Mouse(window, WM_LBUTTONUP, one->x + 10, one->y + 10);
  EXPECT_EQ(tabCalls, 1);
}

TEST_F(OperationsTest, RemovedTabLeavesNoStaleHover) {
  HWND window = MakeWindow();
  AttachLikeTheApplication(window);
  AddTab(window, L"one");
  AddTab(window, L"two");
  const SkinItem& last = Record(window).items.back();
  // Copied out now, because RemoveTab destroys the item that the reference points to.
  const int x = last.x + 10, y = last.y + 10;
  // The move and the press put the hot and the pressed mark on the last tab, number 6 after three
  // buttons, the status item and the first tab. Once it is removed only five items are left.
  Mouse(window, WM_MOUSEMOVE, x, y);
  Mouse(window, WM_LBUTTONDOWN, x, y);
  skinEngine->RemoveTab(window, L"two");  // hotIndex and pressedIndex now lie beyond the items
  Mouse(window, WM_LBUTTONUP, x, y);
  SendMessageW(window, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(Record(window).hotIndex, -1);
  EXPECT_EQ(Record(window).pressedIndex, -1);
}

TEST_F(OperationsTest, ResizableAndHandlers) {
  HWND window = MakeWindow();
  AttachLikeTheApplication(window);
  // Both minimum sizes are passed as not given, so 150 by 100 is stored.
  EXPECT_EQ(skinEngine->SetResizable(window, 0, false, 0, false), 1);
  EXPECT_EQ(Prop(window, prop::kSizeBox), 1);
  EXPECT_EQ(Prop(window, prop::kMinWidth), 150);
  EXPECT_EQ(Prop(window, prop::kMinHeight), 100);
  EXPECT_NE(GetWindowLongW(window, GWL_STYLE) & WS_THICKFRAME, 0);
  EXPECT_EQ(Record(window).items[3].width, 666 - 20) << "the status item leaves room for the grip";

  HWND never = MakeWindow();
  // Setting a handler only stores the routine's address as a property of the window, so it may be
  // done before the window is attached.
  skinEngine->SetHelpClickHandler(never, TabRoutine);
  skinEngine->SetMainMenuClickHandler(never, TabRoutine);
  EXPECT_EQ(GetPropW(never, prop::kHelpClick), reinterpret_cast<HANDLE>(TabRoutine));
  EXPECT_EQ(GetPropW(never, prop::kMainMenuClick), reinterpret_cast<HANDLE>(TabRoutine));
}

TEST_F(OperationsTest, SkinAllControlsAlsoSkinsWindowsAttachedLater) {
  skinEngine->SkinAllControls();  // the registry is empty: only the flag is set
  EXPECT_EQ(skinControlsEnabled, 1);
  HWND window = MakeWindow();
  // The button has to exist before the attach, since it is the attach that must find and skin the
  // window's children once the flag is set.
  HWND button = CreateWindowExW(0, L"BUTTON", L"读取信息", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 100, 100, 30,
                                window, nullptr, GetModuleHandleW(nullptr), nullptr);
  AttachLikeTheApplication(window);
  EXPECT_EQ(Prop(button, prop::kWindowType), 5);
  EXPECT_NE(GetPropW(button, prop::kWndProc), nullptr);
}

}  // namespace
