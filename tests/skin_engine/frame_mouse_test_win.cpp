/*
 * Checks what mouse messages on the frame lead to: caption button presses, the help routine,
 * dragging by the banner and the double click that maximises. Each test sends messages straight to
 * a window, then looks at three things: the hot and pressed marks in the window's record, the
 * messages that the old procedure still received, and the system commands that were posted. The
 * log is cleared after attaching, so it holds only what the test itself caused.
 */
#include "skin/engine/skin_engine.h"
#include "skin/engine/window_props_win.h"
#include "skin_window_test_support_win.h"

namespace {

// The application's window: Close at x 621, Minimize at 594, Help at 567 (y 1..19).
class FrameMouseTest : public SkinWindowTest {
 protected:
  void SetUp() override {
    SkinWindowTest::SetUp();
    window = MakeWindow();
    AttachLikeTheApplication(window);
    messageLog.clear();
  }
  // The commands are posted, not sent, so they reach the log only after the queue has been pumped.
  // Without the pump a test that expects no command would pass for the wrong reason.
  std::vector<LoggedMessage> SystemCommands() {
    PumpMessages();
    return Only({WM_SYSCOMMAND});
  }
  HWND window = nullptr;
  // Points inside the buttons: Close covers x 621 to 660, Minimize 594 to 620, Help 567 to 593.
  static constexpr int kCloseX = 640, kMinimizeX = 605, kHelpX = 580, kButtonY = 10;
};

int helpCalls = 0;
// Starts at -1 so that a zero can only come from a call.
int helpArguments[3] = {-1, -1, -1};
int __stdcall HelpRoutine(int a, int b, int c) {
  ++helpCalls;
  helpArguments[0] = a;
  helpArguments[1] = b;
  helpArguments[2] = c;
  return 99;
}

TEST_F(FrameMouseTest, PressAndReleaseOnClosePostsOneClose) {
  EXPECT_EQ(Mouse(window, WM_MOUSEMOVE, kCloseX, kButtonY), 0);
  EXPECT_EQ(Record(window).items[0].hot, 1);
  EXPECT_EQ(Prop(window, prop::kTracking), 1);
  EXPECT_EQ(Mouse(window, WM_LBUTTONDOWN, kCloseX, kButtonY), 0);
  EXPECT_EQ(Record(window).items[0].pressed, 1);
  EXPECT_EQ(Mouse(window, WM_LBUTTONUP, kCloseX, kButtonY), 0);
  EXPECT_EQ(Record(window).items[0].pressed, 0);
  EXPECT_EQ(Record(window).items[0].hot, 1);
  EXPECT_TRUE(Only({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}).empty()) << "item hits are consumed";
  EXPECT_EQ(SystemCommands(), (std::vector<LoggedMessage>{{WM_SYSCOMMAND, SC_CLOSE}}));
}

// A command needs press and release on the same button. While Close is held, moving over Minimize
// does not make that hot; only the release moves the mark there.
TEST_F(FrameMouseTest, ReleaseOnAnotherButtonFiresNothing) {
  Mouse(window, WM_MOUSEMOVE, kCloseX, kButtonY);
  Mouse(window, WM_LBUTTONDOWN, kCloseX, kButtonY);
  Mouse(window, WM_MOUSEMOVE, kMinimizeX, kButtonY);
  EXPECT_EQ(Record(window).hotIndex, 1) << "a held button keeps the hot mark";
  Mouse(window, WM_LBUTTONUP, kMinimizeX, kButtonY);
  // The marks are 0 or 1, so a sum of 0 means that both are clear.
  EXPECT_EQ(Record(window).items[0].hot + Record(window).items[0].pressed, 0);
  EXPECT_EQ(Record(window).items[1].hot, 1);
  EXPECT_TRUE(SystemCommands().empty());
}

TEST_F(FrameMouseTest, LeavingTheWindowCancelsAPress) {
  Mouse(window, WM_MOUSEMOVE, kCloseX, kButtonY);
  Mouse(window, WM_LBUTTONDOWN, kCloseX, kButtonY);
  SendMessageW(window, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(Prop(window, prop::kTracking), 0);
  EXPECT_EQ(Record(window).pressedIndex, -1);
  // The pointer comes back over Close and the button is released there, but the press was dropped
  // when it left, so no close may follow.
  Mouse(window, WM_MOUSEMOVE, kCloseX, kButtonY);
  Mouse(window, WM_LBUTTONUP, kCloseX, kButtonY);
  EXPECT_TRUE(SystemCommands().empty());
  EXPECT_EQ(Only({WM_MOUSELEAVE}).size(), 1u) << "the leave goes on to the old procedure";
}

TEST_F(FrameMouseTest, HelpCallsTheRoutineWithZeros) {
  Mouse(window, WM_LBUTTONDOWN, kHelpX, kButtonY);
  Mouse(window, WM_LBUTTONUP, kHelpX, kButtonY);  // no routine yet: nothing
  skinEngine->SetHelpClickHandler(window, HelpRoutine);
  helpCalls = 0;
  Mouse(window, WM_LBUTTONDOWN, kHelpX, kButtonY);
  Mouse(window, WM_LBUTTONUP, kHelpX, kButtonY);
  EXPECT_EQ(helpCalls, 1);
  // The bitwise OR is 0 only when all three arguments are 0.
  EXPECT_EQ(helpArguments[0] | helpArguments[1] | helpArguments[2], 0);
  for (int x : {kCloseX, kMinimizeX}) {  // no other button calls it
    Mouse(window, WM_LBUTTONDOWN, x, kButtonY);
    Mouse(window, WM_LBUTTONUP, x, kButtonY);
  }
  EXPECT_EQ(helpCalls, 1);
  // One command each for Close and Minimize, in the order of the clicks. The clicks on Help post
  // none.
  EXPECT_EQ(SystemCommands(),
            (std::vector<LoggedMessage>{{WM_SYSCOMMAND, SC_CLOSE}, {WM_SYSCOMMAND, SC_MINIMIZE}}));
}

// A drag replaces the client press with a caption press, which starts the system's own move loop.
// The old procedure sees one of the two messages, never both.
TEST_F(FrameMouseTest, APressInTheBannerDragsUnlessMaximised) {
  struct Case {
    int x, y, maximize;
    std::vector<LoggedMessage> expected;
  } cases[] = {
      {300, 40, 0, {{WM_NCLBUTTONDOWN, HTCAPTION}}},  // the banner
      {300, 575, 0, {{WM_NCLBUTTONDOWN, HTCAPTION}}},  // below the status strip's top (586 - 25)
      {300, 560, 0, {{WM_LBUTTONDOWN, MK_LBUTTON}}},   // between H - S - 3 and H - S: neither
      {300, 300, 0, {{WM_LBUTTONDOWN, MK_LBUTTON}}},   // the client panel
      {300, 40, 1, {{WM_LBUTTONDOWN, MK_LBUTTON}}},    // maximised: no drag
  };
  for (const Case& c : cases) {
    // Writing the property directly leaves the window at its size, so the same coordinates still
    // hit the banner.
    WriteProp(window, prop::kMaximize, c.maximize);
    messageLog.clear();
    Mouse(window, WM_LBUTTONDOWN, c.x, c.y);
    EXPECT_EQ(Only({WM_LBUTTONDOWN, WM_NCLBUTTONDOWN}), c.expected) << c.x << "," << c.y;
  }
}

// Without a maximise box the double click just goes on to the old procedure. With one, a point on
// the panel or on a button (666 - 30 = 636 lies in Close) is passed on too, and only the free
// banner posts the command.
TEST_F(FrameMouseTest, DoubleClickInTheBannerTogglesOnlyWithAMaximiseBox) {
  Mouse(window, WM_LBUTTONDBLCLK, 300, 40);
  EXPECT_EQ(Only({WM_LBUTTONDBLCLK}).size(), 1u);
  EXPECT_TRUE(SystemCommands().empty());

  HWND resizable = MakeWindow();
  AttachWithDefaults(resizable);  // has the maximise box
  messageLog.clear();
  for (POINT p : {POINT{300, 300}, POINT{666 - 30, 10}}) {  // the client panel, a caption button
    Mouse(resizable, WM_LBUTTONDBLCLK, p.x, p.y);
  }
  EXPECT_EQ(Only({WM_LBUTTONDBLCLK}).size(), 2u);
  Mouse(resizable, WM_LBUTTONDBLCLK, 300, 40);
  EXPECT_EQ(SystemCommands(), (std::vector<LoggedMessage>{{WM_SYSCOMMAND, SC_MAXIMIZE}}));
}

// Both marks point past the end of the item list. The handlers have to check them before using
// them as an index, and then reset them to -1.
TEST_F(FrameMouseTest, StaleMarksAfterTheItemsShrankAreIgnored) {
  Record(window).hotIndex = 9;
  Record(window).pressedIndex = 8;
  Mouse(window, WM_LBUTTONUP, kCloseX, kButtonY);
  SendMessageW(window, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(Record(window).hotIndex, -1);
  EXPECT_EQ(Record(window).pressedIndex, -1);
  EXPECT_TRUE(SystemCommands().empty());
}

}  // namespace
