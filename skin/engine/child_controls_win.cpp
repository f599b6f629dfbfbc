/*
 * Turns push buttons into owner-drawn ones and gives the other windows of the tree a face-coloured
 * background. SkinChildControls walks the tree and replaces window procedures; the old ones are
 * remembered and still get the messages not answered here. ButtonProc turns mouse messages into a
 * draw state and a check value, both kept as window properties. A changed state invalidates the
 * button, its parent then receives WM_DRAWITEM, and DrawSkinnedButton reads the properties back to
 * choose the strip cell.
 */
#include "skin/engine/child_controls_win.h"

#include <vector>

#include "skin/engine/old_procs_win.h"
#include "skin/engine/skin_registry_win.h"
#include "skin/engine/window_props_win.h"
#include "common/scoped_win.h"
#include "skin/resources/skin_theme_win.h"

namespace {


// The comparison is exact and case-sensitive, so a control class registered under another name is
// not taken for a button.
bool IsButtonClass(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 255);
  return lstrcmpW(name, L"Button") == 0;
}

// The check value is read first, while the button still answers BM_GETCHECK itself; once
// ButtonProc is installed, the answer comes from the property written here.
void SkinButton(HWND button) {
  WriteProp(button, prop::kCheck, SendMessageW(button, BM_GETCHECK, 0, 0) != 0 ? 1 : 0);
  ChangeStyle(button, 0, BS_OWNERDRAW);
  WriteProp(button, prop::kWindowType, static_cast<int>(ControlKind::PushButton));
  SubclassOnce(button, ButtonProc);
}

std::wstring WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return {};
  // One more than the length, for the terminating null that GetWindowTextW writes.
  std::vector<wchar_t> text(length + 1);
  GetWindowTextW(window, text.data(), length + 1);
  return text.data();
}

}  // namespace

void SkinChildControls(HWND window) {
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (IsButtonClass(child) &&
        ClassifyButton(static_cast<uint32_t>(GetWindowLongW(child, GWL_STYLE))) == ControlKind::PushButton) {
      SkinButton(child);
    }
    // Runs for a button just skinned as well; its ButtonProc stays, because SubclassOnce skips a
    // window that already has an engine procedure.
    SkinChildControls(child);
  }
  SubclassOnce(window, ControlHostProc);
}

void SubclassOnce(HWND window, WNDPROC procedure) {
  // Without this check a second call would remember the engine's own procedure as the old one, and
  // CallOldProc would call back into it without end.
  if (ReadProp(window, prop::kWndProc)) return;
  const LONG_PTR old = SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
  RememberOldProc(window, reinterpret_cast<WNDPROC>(old));
}

LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
      // The property keeps tracking from being armed again on each mouse move; WM_MOUSELEAVE
      // clears it for the next entry.
      if (ReadIntProp(button, prop::kTrackMouseEvent) == 0) {
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_HOVER | TME_LEAVE, button, 5};
        TrackMouseEvent(&tme);
        WriteProp(button, prop::kTrackMouseEvent, 1);
      }
      break;
    case WM_MOUSEHOVER: {
      SetDrawState(button, DrawState::Hot);
      // hovering is reported: from here on only the leave is tracked, at the
      // system's pace (a 5 ms hover check left armed polls for as long as the
      // mouse rests on the button, under Wine at least)
      TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, button, HOVER_DEFAULT};
      TrackMouseEvent(&tme);
      break;
    }
    case WM_MOUSELEAVE:
      SetDrawState(button, DrawState::Normal);
      WriteProp(button, prop::kTrackMouseEvent, 0);
      break;
    case WM_LBUTTONDOWN: SetDrawState(button, DrawState::Pressed); break;
    case WM_LBUTTONUP:
      // Sent to the button itself, so it comes back through the BM_SETCHECK case below, which
      // stores the flipped value before the old procedure sees the message.
      SendMessageW(button, BM_SETCHECK, ReadIntProp(button, prop::kCheck) == 0 ? 1 : 0, 0);
      SetDrawState(button, DrawState::Hot);
      break;
    case BM_SETCHECK: WriteProp(button, prop::kCheck, static_cast<intptr_t>(wParam)); break;
    // Answered from the property without asking the old procedure, as an owner-drawn button keeps
    // no check state of its own.
    case BM_GETCHECK: return ReadIntProp(button, prop::kCheck);
    default: break;
  }
  return CallOldProc(button, message, wParam, lParam);
}

LRESULT CALLBACK ControlHostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: {
      const SIZE size = WindowSize(window);
      const RECT r = {0, 0, size.cx, size.cy};
      FillRect(reinterpret_cast<HDC>(wParam), &r, skinTheme ? skinTheme->faceBrush : nullptr);
      // A nonzero answer tells Windows that the background is already erased.
      return 1;
    }
    case WM_DRAWITEM: return OnDrawItem(window, message, wParam, lParam);
    default: return CallOldProc(window, message, wParam, lParam);
  }
}

LRESULT OnDrawItem(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  // SkinButton sets kWindowType, so owner-drawn buttons the engine did not skin go to the window's
  // old procedure.
  if (item && item->CtlType == ODT_BUTTON && ReadIntProp(item->hwndItem, prop::kWindowType) != 0) {
    DrawSkinnedButton(item->hwndItem, item->hDC);
    return 1;
  }
  return CallOldProc(window, message, wParam, lParam);
}

void DrawSkinnedButton(HWND button, HDC dc) {
  if (!skinTheme || !skinTheme->memoryDc) return;
  const SIZE size = WindowSize(button);
  MemoryDc memory(skinTheme->memoryDc);
  // Made compatible with the theme's DC, which holds the colour strip; a new memory DC starts with
  // a monochrome bitmap and would yield another.
  GdiObject bitmap(CreateCompatibleBitmap(skinTheme->memoryDc, size.cx, size.cy));
  // Declared after the DC and the bitmap and so destroyed before them: GDI does not delete a
  // bitmap that is still selected.
  SelectedObject bitmapSelection(memory.get(), bitmap.get());
  const std::wstring text = WindowText(button);
  SetBkMode(memory.get(), TRANSPARENT);
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(button, WM_GETFONT, 0, 0));
  SelectedObject fontSelection(memory.get(), font ? font : skinTheme->fixedFont);
  const StripCell cell = PushButtonCell(IsWindowEnabled(button) != 0,
                                        static_cast<DrawState>(ReadIntProp(button, prop::kDrawState)));
  RECT r = {0, 0, size.cx, size.cy};
  FillRect(memory.get(), &r, skinTheme->faceBrush);
  DrawNineSlice(memory.get(), r, cell);
  if (!text.empty()) {
    DrawTextW(memory.get(), text.c_str(), -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
  }
  if (dc) {
    BitBlt(dc, 0, 0, size.cx, size.cy, memory.get(), 0, 0, SRCCOPY);
  } else {
    WindowDc own(button);
    BitBlt(own.get(), 0, 0, size.cx, size.cy, memory.get(), 0, 0, SRCCOPY);
  }
}

void SetDrawState(HWND button, DrawState state) {
  // An unchanged state causes no repaint, so repeated hover messages do not make the button
  // flicker.
  if (ReadIntProp(button, prop::kDrawState) == static_cast<int>(state)) return;
  WriteProp(button, prop::kDrawState, static_cast<int>(state));
  InvalidateRect(button, nullptr, FALSE);
}

void DrawNineSlice(HDC target, const RECT& destination, const StripCell& cell) {
  const StripCell dest = {destination.left, destination.top, destination.right - destination.left,
                          destination.bottom - destination.top};
  const NineSlice plan = PlanNineSlice(dest, cell);
  HDC source = skinTheme->memoryDc;
  for (const SliceCopy& piece : plan.pieces) {
    const StripCell& d = piece.dest;
    const StripCell& s = piece.source;
    // Corners are 5 by 5 on both sides and are copied plainly. For a 100 by 30 button the centre
    // grows from 30 by 13 to 90 by 20.
    if (d.width == s.width && d.height == s.height) {
      BitBlt(target, d.x, d.y, d.width, d.height, source, s.x, s.y, SRCCOPY);
    } else {
      StretchBlt(target, d.x, d.y, d.width, d.height, source, s.x, s.y, s.width, s.height, SRCCOPY);
    }
  }
}
