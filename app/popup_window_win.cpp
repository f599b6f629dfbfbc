#include "app/popup_window_win.h"

#include <algorithm>

#include "app/main_window_win.h"
#include "common/display_scale_win.h"
#include "skin/engine/frame_scale_win.h"
#include "skin/engine/skin_engine.h"

namespace {

constexpr DWORD kPopupStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

RECT WorkAreaOf(HWND window) {
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) return monitor.rcWork;
  RECT work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

void PlaceControl(HWND window, DisplayScale scale, const BasePlace& place) {
  const int left = scale.Px(place.rect.left), top = scale.Px(place.rect.top);
  MoveWindow(GetDlgItem(window, place.id), left, top, scale.Px(place.rect.right) - left,
             scale.Px(place.rect.bottom) - top, TRUE);
}

}  // namespace

// Made once and kept for the program's life, since window classes hold it as their background:
// callers must not delete it.
HBRUSH PopupBrush() {
  static HBRUSH brush = CreateSolidBrush(kMainWindowColor);
  return brush;
}

RECT PlaceInside(const RECT& work, POINT place, SIZE size) {
  const LONG width = std::min<LONG>(size.cx, work.right - work.left);
  const LONG height = std::min<LONG>(size.cy, work.bottom - work.top);
  const LONG x = std::max<LONG>(work.left, std::min<LONG>(place.x, work.right - width));
  const LONG y = std::max<LONG>(work.top, std::min<LONG>(place.y, work.bottom - height));
  return {x, y, x + width, y + height};
}

SIZE PopupBaseClient(SIZE baseSize) {
  // (the frame is measured at the system's scale, and taken back to 100%)
  RECT frame = {0, 0, 0, 0};
  AdjustWindowRectEx(&frame, kPopupStyle, FALSE, 0);
  const DisplayScale system = SystemScale();
  return {baseSize.cx - system.Base(frame.right - frame.left), baseSize.cy - system.Base(frame.bottom - frame.top)};
}

void PlaceControls(HWND window, DisplayScale scale, std::initializer_list<BasePlace> places) {
  for (const BasePlace& place : places) PlaceControl(window, scale, place);
}

int PlaceListAndRow(HWND window, DisplayScale scale, SIZE windowSize, int bannerHeight, int listId,
                    std::initializer_list<RowPlace> row) {
  // (a window that the work area made smaller than its size: its list and row
  // narrower or shorter)
  RECT frame;
  GetWindowRect(window, &frame);
  const SIZE fits = {std::min<LONG>(windowSize.cx, scale.Base(frame.right - frame.left)),
                     std::min<LONG>(windowSize.cy, scale.Base(frame.bottom - frame.top))};
  const SIZE client = PopupBaseClient(fits);
  const int left = 12, right = client.cx - 12, rowTop = client.cy - 40, rowBottom = rowTop + 28;
  PlaceControl(window, scale, {listId, {left, bannerHeight + 10, right, rowTop - 10}});
  for (const RowPlace& place : row)
    PlaceControl(window, scale, {place.id, {place.left, rowTop, place.right ? place.right : right, rowBottom}});
  return right - left;
}

DisplayScale MoveToNewScale(HWND window, WPARAM wParam, LPARAM lParam) {
  const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
  const DisplayScale scale{LOWORD(wParam)};
  SetFrameDpi(window, scale.dpi);
  // (whole on the work area of the monitor it goes to)
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  RECT place = *suggested;
  if (GetMonitorInfoW(MonitorFromRect(suggested, MONITOR_DEFAULTTONEAREST), &monitor))
    place = PlaceInside(monitor.rcWork, {suggested->left, suggested->top},
                        {suggested->right - suggested->left, suggested->bottom - suggested->top});
  SetWindowPos(window, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  return scale;
}

void PopupFont::SetOn(HWND window, DisplayScale scale) {
  const LOGFONTW look = GuiFontAt(scale);
  auto font = std::make_unique<GdiObject>(CreateFontIndirectW(&look));
  for (HWND control = GetWindow(window, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT))
    SendMessageW(control, WM_SETFONT, WPARAM(font->get()), TRUE);
  font_ = std::move(font);
}

DisplayScale CreationScale(LPARAM createParams) {
  const auto* create = reinterpret_cast<const CREATESTRUCTW*>(createParams);
  const auto* scale = create ? static_cast<const DisplayScale*>(create->lpCreateParams) : nullptr;
  return scale ? *scale : DisplayScale{};
}

HWND CreateSkinnedPopup(const wchar_t* className, WNDPROC procedure, const wchar_t* title, POINT place,
                        SIZE baseSize, int bannerHeight, DisplayScale scale) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof(wc);
  if (!GetClassInfoExW(instance, className, &wc)) {
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = PopupBrush();
    wc.hIcon = LoadIconW(instance, L"DEFAULT_ICON");
    wc.lpszClassName = className;
    RegisterClassExW(&wc);
  }
  const SIZE size = {scale.Px(baseSize.cx), scale.Px(baseSize.cy)};
  const RECT at = PlaceInside(WorkAreaOf(mainForm.window), place, size);
  HWND window = CreateWindowExW(0, className, title, kPopupStyle, at.left, at.top, at.right - at.left,
                                at.bottom - at.top, mainForm.window, nullptr, instance, &scale);
  if (!window) return nullptr;
  // the skin's frame at the window's scale
  SetFrameDpi(window, scale.dpi);
  skinEngine->AttachWindow(window, bannerHeight, true, 0, true, 0, true, 0, true, 0, true, 0, true, 0, true, 0, false,
                           0, false);
  skinEngine->SkinAllControls();
  return window;
}
