#include "skin/engine/frame_window_proc_win.h"

#include "skin/engine/child_controls_win.h"
#include "skin/engine/frame_hit_test.h"
#include "skin/engine/frame_layout.h"
#include "skin/engine/frame_mouse_win.h"
#include "skin/engine/frame_render_win.h"
#include "skin/engine/frame_scale_win.h"
#include "skin/engine/old_procs_win.h"
#include "skin/engine/skin_registry_win.h"
#include "common/scoped_win.h"
#include "skin/engine/window_props_win.h"
#include "skin/resources/skin_theme_win.h"

namespace {

constexpr UINT kSideBorderDelay = 100;  // ms
// The undocumented message with which the system draws the caption of a
// themed window (WM_NCUAHDRAWCAPTION): forwarded, then the side borders are
// repaired.
constexpr UINT kNcUahDrawCaption = 0x00AE;

// Screen coordinates, as the mouse point of WM_NCHITTEST has them; the drawing code uses only the
// differences, since its own origin is the window's corner.
RECT WindowRect(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return r;
}

// The earlier procedure is put back first, so WM_NCDESTROY no longer passes through CallOldProc
// and its cleanup there. The table entry therefore has to be dropped here, and only after the
// forwarding that still looks it up.
LRESULT OnDestroy(HWND window, WPARAM wParam, LPARAM lParam) {
  WNDPROC old = OldProcOf(window);
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
  UnregisterWindow(window);
  const LRESULT result = CallOldProc(window, WM_DESTROY, wParam, lParam);
  // its last messages go to its own procedure, past the engine
  ForgetOldProc(window);
  ReleaseFrameCache(window);
  return result;
}

LRESULT OnSize(HWND window, WPARAM wParam, LPARAM lParam) {
  // Between SC_MINIMIZE and SC_RESTORE the flag is set and the cache keeps its picture instead of
  // being rendered at the minimized size. Rendering comes before the invalidation so that the next
  // WM_PAINT copies the new picture.
  if (ReadIntProp(window, prop::kMinimize) == 0) {
    RenderFrame(window, false);
    InvalidateRect(window, nullptr, FALSE);
    LayoutPageWindow(window);
  }
  return CallOldProc(window, WM_SIZE, wParam, lParam);
}

// Repairs the borders twice, at once and again after the delay, to cover anything drawn in
// between. timerFirst only decides whether the timer is armed before or after the first repair.
// Arming it again under the same id replaces the pending timer, so quick activation changes do not
// pile up.
LRESULT PassOnThenRepair(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool timerFirst) {
  const LRESULT result = CallOldProc(window, message, wParam, lParam);
  if (timerFirst) SetTimer(window, kSideBorderTimer, kSideBorderDelay, nullptr);
  RepaintSideBorders(window);
  if (!timerFirst) SetTimer(window, kSideBorderTimer, kSideBorderDelay, nullptr);
  return result;
}

LRESULT OnPaint(HWND window) {
  PaintDc paint(window);
  HDC cache = ReadHandleProp<HDC>(window, prop::kCacheDc);
  if (paint.get() && cache) {
    // Only the update rectangle is copied: {10, 20, 110, 50} moves 100 x 30 pixels from (10, 20)
    // to the same place.
    const RECT& r = paint.paint().rcPaint;
    BitBlt(paint.get(), r.left, r.top, r.right - r.left, r.bottom - r.top, cache, r.left, r.top, SRCCOPY);
  }
  return 0;
}

LRESULT OnEraseBackground(HWND window, HDC dc) {
  HDC cache = ReadHandleProp<HDC>(window, prop::kCacheDc);
  if (cache) {
    const RECT r = WindowRect(window);
    BitBlt(dc, 0, 0, r.right - r.left, r.bottom - r.top, cache, 0, 0, SRCCOPY);
  }
  // Reports the background as erased even without a cache, and the earlier procedure is not asked,
  // so no class brush is painted over the frame.
  return 1;
}

LRESULT OnSetCursor(HWND window, WPARAM wParam, LPARAM lParam) {
  // wParam is the window under the pointer, so a child control keeps its own cursor; a maximized
  // window shows no sizing cursors from here.
  if (reinterpret_cast<HWND>(wParam) != window || IsZoomed(window)) {
    return CallOldProc(window, WM_SETCURSOR, wParam, lParam);
  }
  const wchar_t* cursor = IDC_ARROW;
  switch (CursorForHit(LOWORD(lParam))) {
    case FrameCursor::SizeNS: cursor = IDC_SIZENS; break;
    case FrameCursor::SizeWE: cursor = IDC_SIZEWE; break;
    case FrameCursor::SizeNWSE: cursor = IDC_SIZENWSE; break;
    case FrameCursor::SizeNESW: cursor = IDC_SIZENESW; break;
    case FrameCursor::Arrow: break;
  }
  SetCursor(LoadCursorW(nullptr, cursor));
  return 1;
}

LRESULT OnGetMinMaxInfo(HWND window, WPARAM wParam, LPARAM lParam) {
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(lParam);
  if (info) {
    info->ptMaxSize = {work.right - work.left, work.bottom - work.top};
    info->ptMaxPosition = {work.left, work.top};
    const DisplayScale scale = FrameScale(window);
    info->ptMinTrackSize = {scale.Px(ReadIntProp(window, prop::kMinWidth)), scale.Px(ReadIntProp(window, prop::kMinHeight))};
  }
  return CallOldProc(window, WM_GETMINMAXINFO, wParam, lParam);
}

LRESULT OnNcCalcSize(HWND window, WPARAM wParam, LPARAM lParam) {
  // With wParam 1 the earlier procedure is skipped, because default handling would reserve room
  // for a caption and borders.
  if (wParam == 1) {
    // the client area keeps the whole window rectangle
    RepaintSideBorders(window);
    return 1;
  }
  const LRESULT result = CallOldProc(window, WM_NCCALCSIZE, wParam, lParam);
  RepaintSideBorders(window);
  return result;
}

LRESULT OnNcHitTest(HWND window, WPARAM wParam, LPARAM lParam) {
  // Only a window whose size box property is exactly 1 gets sizing edges; points off those edges
  // are left to the earlier procedure.
  if (ReadIntProp(window, prop::kSizeBox) != 1) return CallOldProc(window, WM_NCHITTEST, wParam, lParam);
  const MousePoint p = MousePointFromLParam(lParam);
  const int hit = SizingHitTest(WindowRect(window), p.x, p.y);
  if (hit == kHitNowhere) return CallOldProc(window, WM_NCHITTEST, wParam, lParam);
  return hit;
}

LRESULT OnNcLButtonDown(HWND window, WPARAM wParam, LPARAM lParam) {
  const int direction = SizingDirection(static_cast<int>(wParam));
  if (!IsZoomed(window) && direction != 0) {
    // The low four bits of SC_SIZE carry the edge, so direction 8 sends 0xF008. The command
    // returns to FrameWindowProc and takes the default branch of OnSysCommand.
    SendMessageW(window, WM_SYSCOMMAND, SC_SIZE + direction, lParam);
  }
  return CallOldProc(window, WM_NCLBUTTONDOWN, wParam, lParam);
}

LRESULT OnSysCommand(HWND window, WPARAM wParam, LPARAM lParam) {
  switch (wParam) {
    case SC_MINIMIZE:
      // Written before the command is passed on, because the WM_SIZE it causes arrives during that
      // call and OnSize reads the flag. The maximize pair is switched early for the same reason:
      // the new picture must already show the right button.
      WriteProp(window, prop::kMinimize, 1);
      break;
    case SC_RESTORE:
      WriteProp(window, prop::kMinimize, 0);
      UpdateMaximizeButtons(window, 0, true);
      break;
    case SC_MAXIMIZE:
      UpdateMaximizeButtons(window, 1, true);
      break;
    default: {
      const LRESULT result = CallOldProc(window, WM_SYSCOMMAND, wParam, lParam);
      RepaintSideBorders(window);
      return result;
    }
  }
  return CallOldProc(window, WM_SYSCOMMAND, wParam, lParam);
}

LRESULT OnTimer(HWND window, WPARAM wParam, LPARAM lParam) {
  if (wParam != kSideBorderTimer) return CallOldProc(window, WM_TIMER, wParam, lParam);
  RepaintSideBorders(window);
  // A Windows timer repeats until it is killed, so this makes the repair happen once per arming.
  KillTimer(window, kSideBorderTimer);
  return 0;
}

}  // namespace

void RepaintSideBorders(HWND window) {
  HDC cache = ReadHandleProp<HDC>(window, prop::kCacheDc);
  if (!cache) return;
  const DisplayScale scale = FrameScale(window);
  const SIZE size = LayoutSize(window);
  const auto sides = SideBorderBoxes(size.cx, size.cy, ReadIntProp(window, prop::kBannerHeight),
                                     ReadIntProp(window, prop::kStatusHeight));
  WindowDc dc(window, WindowDc::Whole);
  for (const Box& side : sides) {
    const Box b = BoxInPixels(side, scale);
    BitBlt(dc.get(), b.x, b.y, b.width, b.height, cache, b.x, b.y, SRCCOPY);
  }
}

LRESULT CALLBACK FrameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY: return OnDestroy(window, wParam, lParam);
    case WM_SIZE: return OnSize(window, wParam, lParam);
    case WM_ACTIVATE: return PassOnThenRepair(window, message, wParam, lParam, true);
    case WM_KILLFOCUS:
    case WM_NCACTIVATE: return PassOnThenRepair(window, message, wParam, lParam, false);
    case WM_PAINT: return OnPaint(window);
    case WM_ERASEBKGND: return OnEraseBackground(window, reinterpret_cast<HDC>(wParam));
    case WM_SETCURSOR: return OnSetCursor(window, wParam, lParam);
    case WM_GETMINMAXINFO: return OnGetMinMaxInfo(window, wParam, lParam);
    case WM_DRAWITEM: return OnDrawItem(window, message, wParam, lParam);
    case WM_NCCALCSIZE: return OnNcCalcSize(window, wParam, lParam);
    case WM_NCHITTEST: return OnNcHitTest(window, wParam, lParam);
    // Not passed on: the default handling would draw the system frame over the skin.
    case WM_NCPAINT: RepaintSideBorders(window); return 0;
    case kNcUahDrawCaption: {
      const LRESULT result = CallOldProc(window, message, wParam, lParam);
      RepaintSideBorders(window);
      return result;
    }
    case WM_NCLBUTTONDOWN: return OnNcLButtonDown(window, wParam, lParam);
    case WM_SYSCOMMAND: return OnSysCommand(window, wParam, lParam);
    case WM_TIMER: return OnTimer(window, wParam, lParam);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<LRESULT>(skinTheme ? skinTheme->faceBrush : nullptr);
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSELEAVE: return HandleFrameMouse(window, message, wParam, lParam);
    default: return CallOldProc(window, message, wParam, lParam);
  }
}
