#include "skin/engine/frame_mouse_win.h"

#include <vector>

#include "skin/engine/frame_hit_test.h"
#include "skin/engine/frame_layout.h"
#include "skin/engine/frame_render_win.h"
#include "skin/engine/frame_scale_win.h"
#include "skin/engine/item_tracking.h"
#include "skin/engine/skin_registry_win.h"
#include "skin/engine/window_props_win.h"

namespace {

ItemMouseEvent EventOf(UINT message) {
  switch (message) {
    case WM_MOUSEMOVE: return ItemMouseEvent::Move;
    case WM_LBUTTONDOWN: return ItemMouseEvent::Down;
    case WM_LBUTTONUP: return ItemMouseEvent::Up;
    default: return ItemMouseEvent::Other;
  }
}

bool InWindowDragZone(HWND window, int y) {
  return InDragZone(y, ReadIntProp(window, prop::kBannerHeight), LayoutSize(window).cy,
                    ReadIntProp(window, prop::kStatusHeight));
}

// TrackMouseEvent reports one leave and then has to be asked again; the property avoids asking on
// each move, and HandleFrameMouse clears it on WM_MOUSELEAVE.
void ArmLeaveTracking(HWND window) {
  if (ReadIntProp(window, prop::kTracking) != 0) return;
  TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, window, 0};
  TrackMouseEvent(&tme);
  WriteProp(window, prop::kTracking, 1);
}

// Posted, not sent, so that closing or resizing starts after the current mouse message is done
// with the record.
void PostSysCommand(HWND window, WPARAM command) { PostMessageW(window, WM_SYSCOMMAND, command, 0); }

void ClickCaptionButton(HWND window, SkinButtonId id) {
  switch (id) {
    case SkinButtonId::Close: PostSysCommand(window, SC_CLOSE); break;
    case SkinButtonId::Restore: PostSysCommand(window, SC_RESTORE); break;
    case SkinButtonId::Maximize: PostSysCommand(window, SC_MAXIMIZE); break;
    case SkinButtonId::Minimize: PostSysCommand(window, SC_MINIMIZE); break;
    case SkinButtonId::MainMenu: CallEventRoutine(window, prop::kMainMenuClick); break;
    case SkinButtonId::Help: CallEventRoutine(window, prop::kHelpClick); break;
  }
}

// A tab's routine may change the registry; the tab is found again afterwards.
void ClickTab(HWND window, int index) {
  SkinWindow* record = RegisteredRecord(window);
  SkinItem* tab = record ? ItemAt(*record, index) : nullptr;
  if (!tab) return;
  if (SkinClickHandler handler = tab->clickHandler) {
    // Drops the capture so that a menu or dialog the routine opens can get the mouse.
    ReleaseCapture();
    handler(0, 0, 0);
    record = RegisteredRecord(window);
    tab = record ? ItemAt(*record, index) : nullptr;
    if (!tab || tab->kind != SkinItemKind::Tab) return;
  }
  // A tab without a page only runs its routine; the selection stays where it was.
  if (!tab->pageWindow) return;
  for (int i = 1; i <= record->itemCount(); ++i) {
    SkinItem& other = record->items[i - 1];
    if (other.kind != SkinItemKind::Tab) continue;
    if (i == index) {
      other.selected = 1;
      RepaintItem(window, i);
      ShowTabPage(window, i);
      record = RegisteredRecord(window);  // the page's messages may have changed the registry
      if (!record) return;
    } else if (other.selected == 1) {
      other.selected = 0;
      RepaintItem(window, i);
    }
  }
}

}  // namespace

LRESULT HandleFrameMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // the items are placed in the layout's units
  const DisplayScale scale = FrameScale(window);
  MousePoint p = MousePointFromLParam(lParam);
  p = {scale.Base(p.x), scale.Base(p.y)};
  switch (message) {
    case WM_MOUSELEAVE:
      ClearItemStates(window);
      WriteProp(window, prop::kTracking, 0);
      return CallOldProc(window, message, wParam, lParam);
    case WM_LBUTTONDBLCLK:
      if (ReadIntProp(window, prop::kMaximizeBox) == 1 && TrackItemMouse(window, message, p.x, p.y) == 0 &&
          InWindowDragZone(window, p.y)) {
        ReleaseCapture();
        PostSysCommand(window, IsZoomed(window) ? SC_RESTORE : SC_MAXIMIZE);
        return 0;
      }
      return CallOldProc(window, message, wParam, lParam);
    case WM_MOUSEMOVE:
      ArmLeaveTracking(window);
      break;
    default:
      break;
  }
  if (TrackItemMouse(window, message, p.x, p.y) == 1) return 0;
  if (message == WM_LBUTTONDOWN && ReadIntProp(window, prop::kMaximize) == 0 && InWindowDragZone(window, p.y)) {
    ReleaseCapture();
    SendMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    return 0;
  }
  return CallOldProc(window, message, wParam, lParam);
}

int TrackItemMouse(HWND window, UINT message, int x, int y) {
  SkinWindow* record = RegisteredRecord(window);
  if (!record || record->itemCount() < 1) return 0;
  const int f = FindItemAt(*record, x, y);
  const ItemStateChange change = TrackItemState(*record, EventOf(message), f);
  // Repaints come before the click, whose routine may run long or change the registry; after it,
  // only the saved f is used.
  for (int index : change.repaints) RepaintItem(window, index);
  if (change.clickIndex != -1) ClickItem(window, change.clickIndex);
  return f != -1 ? 1 : 0;
}

void ClearItemStates(HWND window) {
  SkinWindow* record = RegisteredRecord(window);
  if (!record) return;
  for (int index : ClearItemState(*record)) RepaintItem(window, index);
}

void ClickItem(HWND window, int index) {
  SkinWindow* record = RegisteredRecord(window);
  SkinItem* item = record ? ItemAt(*record, index) : nullptr;
  if (!item) return;
  switch (item->kind) {
    case SkinItemKind::CaptionButton: ClickCaptionButton(window, item->id); break;
    case SkinItemKind::Tab: ClickTab(window, index); break;
    case SkinItemKind::Text: break;
  }
}

void CallEventRoutine(HWND window, const wchar_t* propertyName) {
  if (SkinClickHandler routine = ReadHandleProp<SkinClickHandler>(window, propertyName)) routine(0, 0, 0);
}

void ShowTabPage(HWND window, int index) {
  SkinWindow* record = RegisteredRecord(window);
  SkinItem* tab = record ? ItemAt(*record, index) : nullptr;
  if (!tab) return;
  // Copied now because `tab` may no longer be valid once ShowWindow has run other windows' code.
  const HWND page = tab->pageWindow;
  // collected first: hiding a page sends messages that may change the registry
  std::vector<HWND> others;
  for (int i = 1; i <= record->itemCount(); ++i) {
    const SkinItem& other = record->items[i - 1];
    if (i != index && other.kind == SkinItemKind::Tab && other.pageWindow) others.push_back(other.pageWindow);
  }
  for (HWND other : others) ShowWindow(other, SW_HIDE);
  // Stored even when null, which makes LayoutPageWindow do nothing; it must be set before that
  // call, which reads the page from this property.
  WriteHandleProp(window, prop::kChildWindow, page);
  if (!IsWindow(page)) return;
  MakeChildPage(window, page);
  LayoutPageWindow(window);
  ShowWindow(page, SW_SHOW);
}

void LayoutPageWindow(HWND window) {
  HWND page = ReadHandleProp<HWND>(window, prop::kChildWindow);
  if (!IsWindow(page)) return;
  const SIZE size = LayoutSize(window);
  const Box box = BoxInPixels(PageWindowBox(size.cx, size.cy, ReadIntProp(window, prop::kBannerHeight),
                                            ReadIntProp(window, prop::kStatusHeight)),
                              FrameScale(window));
  MoveWindow(page, box.x, box.y, box.width, box.height, TRUE);
}
