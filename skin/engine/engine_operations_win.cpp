// SkinEngine operations on registered windows: skinning all controls,
// redrawing, the status text, banner tabs, click handlers and resizing.
#include "skin/engine/engine_operations_win.h"

#include <cstring>
#include <vector>

#include "skin/engine/child_controls_win.h"
#include "skin/engine/frame_layout.h"
#include "skin/engine/frame_mouse_win.h"
#include "skin/engine/frame_render_win.h"
#include "skin/engine/frame_scale_win.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/skin_registry_win.h"
#include "common/scoped_win.h"
#include "skin/engine/window_props_win.h"
#include "common/scoped_win.h"
#include "skin/resources/picture_bytes_win.h"
#include "skin/resources/skin_theme_win.h"

// Zero until SkinAllControls is called; AttachWindow reads it to decide whether to skin a new
// window's children.
int skinControlsEnabled = 0;

namespace {

constexpr int kTabBanner = 80;

// The windows of the registry as it is now: the loops below call routines
// that send messages, which may change the registry under them.
std::vector<HWND> RegisteredWindows() {
  std::vector<HWND> windows;
  for (const SkinWindow& record : skinnedWindows) windows.push_back(record.hwnd);
  return windows;
}

// Tabs are known by caption alone. With two tabs of the same caption, SelectTab selects both and
// RemoveTab removes the first.
bool IsTabCalled(const SkinItem& item, const std::wstring& caption) {
  return item.kind == SkinItemKind::Tab && item.text == caption;
}

HICON TabIcon(const std::vector<unsigned char>& bytes) {
  HICON icon = nullptr;
  // Exactly four bytes are taken as an icon handle, any other non-empty length as the contents of
  // an icon file. No bytes, or a null icon from either, gives the default tab icon.
  if (bytes.size() == 4) {
    uint32_t handle = 0;
    std::memcpy(&handle, bytes.data(), 4);  // an icon handle, little-endian
    // Widened through uintptr_t because a pointer may be 64 bits; Windows handles carry only 32
    // significant bits.
    icon = reinterpret_cast<HICON>(static_cast<uintptr_t>(handle));
  } else if (!bytes.empty()) {
    icon = IconFromIcoBytes(bytes.data(), bytes.size(), 0);
  }
  return icon ? icon : skinDrawing.defaultTabIcon;
}

// Tabs need a banner of at least 80. A lower one is raised and the frame rebuilt, then the page
// window is laid out again for the new height; a banner of 80 or more is left as it is.
void RaiseBannerForTabs(HWND window) {
  if (ReadIntProp(window, prop::kBannerHeight) >= kTabBanner) return;
  WriteProp(window, prop::kBannerHeight, kTabBanner);
  RenderFrame(window, true);
  if (ReadIntProp(window, prop::kMinimize) == 0) InvalidateRect(window, nullptr, FALSE);
  LayoutPageWindow(window);
}

void AdoptPageWindow(HWND window, HWND page) {
  // Also the way out for a tab without a page, for which AddTab passes null.
  if (!IsWindow(page)) return;
  MakeChildPage(window, page);
  ShowWindow(page, SW_HIDE);
  SkinChildControls(page);
}

}  // namespace

void SkinEngine::SkinAllControls() {
  // Set before the loop, so that a window attached while the messages below run is skinned by
  // AttachWindow, though it is not in the copied list.
  skinControlsEnabled = 1;
  for (HWND window : RegisteredWindows()) {
    SkinChildControls(window);
    if (IsWindowVisible(window)) InvalidateRect(window, nullptr, TRUE);
  }
}

void SkinEngine::RedrawAllWindows() {
  for (HWND window : RegisteredWindows()) {
    RenderFrame(window, true);
    InvalidateRect(window, nullptr, TRUE);
  }
}

void SkinEngine::SetStatusText(HWND window, const std::wstring& text) {
  SkinWindow* record = RegisteredRecord(window);
  SkinItem* status = record ? ItemAt(*record, record->statusIndex) : nullptr;
  // A window that is not registered, or has no status item, is passed over silently.
  if (!status) return;
  status->text = text;
  RepaintItem(window, record->statusIndex);
}

int SkinEngine::AddTab(HWND window, const std::wstring& caption, const std::vector<unsigned char>& iconBytes,
                       HWND pageWindow, bool pageWindowGiven, SkinClickHandler clickHandler,
                       bool clickHandlerGiven) {
  if (!RegisteredRecord(window)) return 0;
  RaiseBannerForTabs(window);
  SkinWindow* record = RegisteredRecord(window);  // found again after the repaint
  if (!record) return 0;
  const HICON icon = TabIcon(iconBytes);
  // The index returned counts from 1, hence items[index - 1] below.
  const int index = AddItem(record, static_cast<int>(SkinItemKind::Tab), 0, record->nextTabX, kTabY, kTabWidth,
                            kTabHeight, caption, icon, 1);
  record->nextTabX += kTabStep;
  record->tabCount += 1;
  // Taken only after AddItem, since adding to the list can move the items and leave an earlier
  // reference dangling.
  SkinItem& tab = record->items[index - 1];
  tab.pageWindow = pageWindowGiven ? pageWindow : nullptr;
  tab.clickHandler = clickHandlerGiven ? clickHandler : nullptr;
  // The first tab starts out selected; later ones wait for SelectTab or a click.
  if (record->tabCount == 1) tab.selected = 1;
  RepaintItem(window, index);
  // Comes last because reparenting, hiding and skinning the page send messages that may change the
  // registry; record and tab are not used after it.
  AdoptPageWindow(window, pageWindowGiven ? pageWindow : nullptr);
  return 1;
}

int SkinEngine::SelectTab(HWND window, const std::wstring& caption) {
  SkinWindow* record = RegisteredRecord(window);
  if (!record) return 0;
  int found = 0;
  // The record is tested on each round because the body looks it up again and the window may have
  // left the registry meanwhile.
  for (int i = 1; record && i <= record->itemCount(); ++i) {
    SkinItem& item = record->items[i - 1];
    if (!IsTabCalled(item, caption)) continue;
    if (!item.selected) {
      item.selected = 1;
      RepaintItem(window, i);
    }
    // Called for a tab that is already selected too, so selecting it again still brings up its
    // page.
    ShowTabPage(window, i);
    found = 1;
    record = RegisteredRecord(window);  // showing a page sends messages
  }
  // The other tabs are cleared only after a match: an unknown caption returns 0 and leaves the
  // selection as it was.
  if (found && record) {
    for (int j = 1; j <= record->itemCount(); ++j) {
      SkinItem& item = record->items[j - 1];
      if (item.kind == SkinItemKind::Tab && item.text != caption && item.selected) {
        item.selected = 0;
        RepaintItem(window, j);
      }
    }
  }
  return found;
}

int SkinEngine::RemoveTab(HWND window, const std::wstring& caption) {
  SkinWindow* record = RegisteredRecord(window);
  if (!record) return 0;
  for (int i = 1; i <= record->itemCount(); ++i) {
    if (!IsTabCalled(record->items[i - 1], caption)) continue;
    RemoveItem(*record, i);
    LayoutTabs(window);
    // Leaves the loop at once, as removing an item shifts the indexes of those behind it.
    return 1;
  }
  return 0;
}

void LayoutTabs(HWND window) {
  SkinWindow* record = RegisteredRecord(window);
  if (!record) return;
  HDC cache = ReadHandleProp<HDC>(window, prop::kCacheDc);
  HDC back = ReadHandleProp<HDC>(window, prop::kBackDc);
  const int width = ReadIntProp(window, prop::kWidth);
  const DisplayScale scale = FrameScale(window);
  // the band of the tabs, in the window's pixels
  const Box band = BoxInPixels({0, kTabY, 0, kTabHeight}, scale);
  if (cache && back) BitBlt(cache, 0, band.y, width, band.height, back, 0, band.y, SRCCOPY);
  record->nextTabX = LayoutTabItems(*record);
  if (!cache || !back) return;
  {
    GdipGraphics graphics(cache);
    const FrameCanvas canvas{cache, graphics.get(), scale};
    PrepareCanvas(canvas);
    for (const SkinItem& item : record->items) {
      if (item.kind == SkinItemKind::Tab && item.visible == 1) DrawFrameItem(item, canvas);
    }
  }
  WindowDc dc(window);
  BitBlt(dc.get(), 0, band.y, width, band.height, cache, 0, band.y, SRCCOPY);
}

void SkinEngine::SetHelpClickHandler(HWND window, SkinClickHandler handler) {
  WriteHandleProp(window, prop::kHelpClick, handler);
}

void SkinEngine::SetMainMenuClickHandler(HWND window, SkinClickHandler handler) {
  WriteHandleProp(window, prop::kMainMenuClick, handler);
}

// Makes a registered window resizable after AttachWindow has taken its sizing border away. Minimum
// sizes left out go back to the defaults, replacing values stored earlier.
int SkinEngine::SetResizable(HWND window, int minWidth, bool minWidthGiven, int minHeight, bool minHeightGiven) {
  if (!RegisteredRecord(window)) return 0;
  WriteProp(window, prop::kSizeBox, 1);
  WriteProp(window, prop::kMinWidth, minWidthGiven ? minWidth : kDefaultMinWidth);
  WriteProp(window, prop::kMinHeight, minHeightGiven ? minHeight : kDefaultMinHeight);
  ChangeStyle(window, 0, WS_THICKFRAME);
  // Rebuilt after the style change, since the border alters the window's frame.
  RenderFrame(window, true);
  return 1;
}
