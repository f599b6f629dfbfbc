// Real top-level windows for the engine's tests, in the manner of Wine's
// user32 message tests: the window's own procedure records every message that
// reaches it, so a test compares what the engine passed on with the sequence
// it expects. The skin is started once per program, as the application does.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "skin/engine/skin_registry.h"

struct LoggedMessage {
  UINT message;
  WPARAM wParam;
  bool operator==(const LoggedMessage& o) const { return message == o.message && wParam == o.wParam; }
};
void PrintTo(const LoggedMessage& m, std::ostream* os);

// What reached the windows' original procedure, in order.
extern std::vector<LoggedMessage> messageLog;
// The procedure in force when the original procedure saw WM_DESTROY, and the
// registry's length then.
extern WNDPROC procedureAtDestroy;
extern int registryCountAtDestroy;

// The messages of `log` that are in `kinds`, in order.
std::vector<LoggedMessage> Only(const std::vector<UINT>& kinds);

// Dispatches every pending message of this thread.
void PumpMessages();

class SkinWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // An overlapped window at (100, 100) with the test procedure; hidden unless
  // a test reads the screen (under Wine without a window manager, hiding or
  // destroying a shown window waits for the manager that is not there).
  HWND MakeWindow(int width = 666, int height = 586, DWORD style = WS_OVERLAPPEDWINDOW, bool visible = false);
  // Attaches with the application's arguments (banner 80, status 25,
  // minimize, help, no maximize, no main menu, fixed size).
  void AttachLikeTheApplication(HWND window);
  // Attaches with nothing but the window.
  void AttachWithDefaults(HWND window);

  static SkinWindow& Record(HWND window);
  static int Prop(HWND window, const wchar_t* name);
  static COLORREF CachePixel(HWND window, int x, int y);
  // Sends a mouse message with the client point (x, y).
  static LRESULT Mouse(HWND window, UINT message, int x, int y);

  std::vector<HWND> windows_;
};
