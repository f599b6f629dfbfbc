// Drives the real program as a user would: finds its window, clicks its
// controls with the mouse, reads texts and colours back from the screen.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace driver {

extern const wchar_t kTitle[];

// Starts the program (its own process); false when it cannot be started.
bool StartProgram(const std::wstring& exePath, PROCESS_INFORMATION& process);
// Closes the program's window and waits for the process; kills it if it stays.
void StopProgram(PROCESS_INFORMATION& process);

// The program's visible main window, waited for up to timeoutMs.
HWND WaitForMainWindow(DWORD timeoutMs);

// A control of the main window by its id (see app/main_window_layout.h).
HWND Control(HWND mainWindow, int id);

// A real click (mouse moved there, left button down and up) at the centre of a
// window, or at a point in its client area. False, and no click, when the
// window is missing, hidden or disabled, or another window covers the point.
bool Click(HWND window);
bool ClickAt(HWND window, int x, int y);
// A list view of another process (the program's): a cell's text, and a row's
// rectangle in the list's client coordinates. The messages' buffers must be in
// the list's own process.
std::wstring ListViewCell(HWND list, int row, int column);
bool ListViewRowRect(HWND list, int row, RECT& rect);
// Two clicks at that point within the system's double-click time.
bool DoubleClickAt(HWND window, int x, int y);
// A click at the centre of a window whatever its state, at once (for bursts).
void RawClick(HWND window);

// The skin's caption buttons, from the window's right edge leftwards.
enum class CaptionButton { Close, Minimize, Help };
// A real click on a caption button of the skinned main window.
bool ClickCaptionButton(HWND mainWindow, CaptionButton button);

// Clicks the read button and waits until its caption is back; false on time-out.
bool ReadInfo(HWND mainWindow, DWORD timeoutMs);

// Clicks the refresh button and waits until the capture it started is over
// (the output box shows the pull's result and the panel is cleared).
bool RefreshScreen(HWND mainWindow, DWORD timeoutMs);

// Clicks the save button, types `path` into the save dialog and confirms it.
// False when no dialog came up.
bool SaveScreenshot(HWND mainWindow, const std::wstring& path, DWORD timeoutMs);
// The same in a save dialog that comes up without a click.
bool FillSaveDialog(const std::wstring& path, DWORD timeoutMs, const wchar_t* title = L"Qelvo保存手机截图",
                    std::wstring* proposed = nullptr);

// Clicks the ▼ button and chooses "自动刷新" in the menu that pops up.
bool ToggleAutoRefresh(HWND mainWindow, DWORD timeoutMs);

// Waits for the program's popup menu, moves to its item `item` (from 1) with
// the arrow keys and chooses it with Enter (item 0: dismisses it with Escape).
// False when no menu came up or it stayed open.
bool ChooseMenuItem(int item, DWORD timeoutMs);

// Opens a combo box's list with a real click and picks its item `item` (from 1)
// with the keyboard; false when the list did not open or the item is not chosen.
bool ChooseComboItem(HWND combo, int item, DWORD timeoutMs);

// Presses Ctrl+C as real keyboard input.
bool PressCtrlC();
// Presses and releases one key (a virtual-key code) as real keyboard input.
bool PressKey(WORD key);

// Right-clicks the middle of a window and chooses item N (from 1) of the menu
// that comes up, by the keys.
bool RightClickMenuItem(HWND window, int item, DWORD timeoutMs);

// A real right click at the centre of a window, then the first item of the
// menu that pops up.
bool RightClickFirstMenuItem(HWND window, DWORD timeoutMs);

// The clipboard's Unicode text; false when it holds none.
bool ClipboardText(std::wstring& text);

// The top-level dialog (class #32770) of this title, waited for.
HWND WaitForDialog(const std::wstring& title, DWORD timeoutMs);

// The text of a window of another process.
std::wstring Text(HWND window);

// The colour of the text of a label as the screen shows it: of the smoothed
// shades, the one farthest from the background. CLR_INVALID when it shows none.
COLORREF TextColorOnScreen(HWND label, COLORREF background);

// The screen's pixels under a window's client area (0x00RRGGBB, top row first).
std::vector<uint32_t> ScreenPixels(HWND window, int& width, int& height);
COLORREF ToColorref(uint32_t rgb);

// A pixel of the screen at a point of a window's client area; CLR_INVALID when
// the point is outside the window or the screen cannot be read there.
COLORREF PixelAt(HWND window, int x, int y);

// How many times slower than the host this machine runs Wine programs
// (QELVO_TIME_SCALE, 1 when not given): every wait below grows by as much.
DWORD TimeScale();

// Waits until a predicate holds, pumping this thread's messages; false on time-out.
template <typename Pred>
bool WaitUntil(Pred pred, DWORD timeoutMs, DWORD pollMs = 20) {
  timeoutMs *= TimeScale();
  const DWORD start = GetTickCount();
  while (!pred()) {
    if (GetTickCount() - start > timeoutMs) return false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(pollMs);
  }
  return true;
}

}  // namespace driver
