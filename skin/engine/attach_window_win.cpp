// SkinEngine::AttachWindow: an ordinary top-level window becomes a skinned one.
#include "skin/engine/child_controls_win.h"
#include "skin/engine/engine_operations_win.h"
#include "skin/engine/frame_render_win.h"
#include "skin/engine/frame_window_proc_win.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/skin_registry_win.h"
#include "skin/engine/window_props_win.h"

namespace {

constexpr int kDefaultBanner = 80;
constexpr int kSmallestBanner = 26;
constexpr int kDefaultStatus = 26;

// Stores the height; true when it differs from the one stored before.
bool StoreHeight(HWND window, const wchar_t* name, int height) {
  if (ReadIntProp(window, name) == height) return false;
  WriteProp(window, name, height);
  return true;
}

// Looks up the Maximize entry in the window's own system menu, so a window whose entry is greyed
// gets no maximize button by default, even with WS_MAXIMIZEBOX set.
bool SystemMenuAllowsMaximize(HWND window) {
  const UINT state = GetMenuState(GetSystemMenu(window, FALSE), SC_MAXIMIZE, MF_BYCOMMAND);
  return (state & (MF_GRAYED | MF_DISABLED)) == 0;  // a missing entry answers -1: disabled
}

// Close is 40 wide, the other buttons 27. The item goes into the caller's record, so buttons can
// be added before the window has a registry entry.
void AddCaptionButton(SkinEngine& engine, SkinWindow& record, SkinButtonId id) {
  const int width = id == SkinButtonId::Close ? 40 : 27;
  engine.AddItem(&record, static_cast<int>(SkinItemKind::CaptionButton), static_cast<int>(id), 0, 1, width,
                 19, std::wstring(), nullptr, 0);
}

}  // namespace

// The heights are stored on each call, but the buttons, styles and minimum size are set up only
// for a window without a registry entry. Attaching a window again therefore changes its heights
// and redraws it, while new button or size arguments have no effect.
int SkinEngine::AttachWindow(HWND window, int bannerHeight, bool bannerHeightGiven, int statusHeight,
                             bool statusHeightGiven, int minimizeBox, bool minimizeBoxGiven, int maximizeBox,
                             bool maximizeBoxGiven, int helpButton, bool /*helpButtonGiven*/,
                             int mainMenuButton, bool /*mainMenuButtonGiven*/, int sizeBox,
                             bool /*sizeBoxGiven*/, int minWidth, bool minWidthGiven, int minHeight,
                             bool minHeightGiven) {
  if (!IsWindow(window)) return 0;
  SubclassOnce(window, FrameWindowProc);

  if (!bannerHeightGiven) bannerHeight = kDefaultBanner;
  // A given height of 10 becomes 26; an omitted one is already 80 here.
  if (bannerHeight < kSmallestBanner) bannerHeight = kSmallestBanner;
  if (!statusHeightGiven) statusHeight = kDefaultStatus;
  bool rebuild = StoreHeight(window, prop::kBannerHeight, bannerHeight);
  // StoreHeight stands left of || so that the status height is stored even when the banner has
  // already asked for a rebuild.
  rebuild = StoreHeight(window, prop::kStatusHeight, statusHeight) || rebuild;

  const LONG style = GetWindowLongW(window, GWL_STYLE);
  if (!minimizeBoxGiven) minimizeBox = (style & WS_MINIMIZEBOX) ? 1 : 0;
  if (!maximizeBoxGiven) maximizeBox = (style & WS_MAXIMIZEBOX) && SystemMenuAllowsMaximize(window) ? 1 : 0;
  if (!minWidthGiven) minWidth = kDefaultMinWidth;
  if (!minHeightGiven) minHeight = kDefaultMinHeight;

  if (FindWindowEntry(window) == 0) {
    ChangeStyle(window, WS_CAPTION, WS_SYSMENU);
    ChangeStyle(window, 0, WS_MINIMIZEBOX);
    SkinWindow record;
    record.hwnd = window;
    AddCaptionButton(*this, record, SkinButtonId::Close);
    if (maximizeBox == 1) {
      ChangeStyle(window, 0, WS_MAXIMIZEBOX);
      WriteProp(window, prop::kMaximizeBox, 1);
      AddCaptionButton(*this, record, SkinButtonId::Maximize);
      AddCaptionButton(*this, record, SkinButtonId::Restore);
    }
    if (minimizeBox == 1) AddCaptionButton(*this, record, SkinButtonId::Minimize);
    if (mainMenuButton == 1) AddCaptionButton(*this, record, SkinButtonId::MainMenu);
    if (helpButton == 1) AddCaptionButton(*this, record, SkinButtonId::Help);
    // A height of 0 or less adds no status item, and statusIndex keeps its initial value.
    if (statusHeight > 0) {
      record.statusIndex =
          AddItem(&record, static_cast<int>(SkinItemKind::Text), 0, 0, 1, 27, 19, std::wstring(), nullptr, 0);
    }
    WriteProp(window, prop::kSizeBox, sizeBox == 1 ? 1 : 0);
    // The sizing border is removed even when sizeBox is 1; the wish to be resizable lives on in
    // the property written above.
    ChangeStyle(window, WS_THICKFRAME, 0);
    WriteProp(window, prop::kMinWidth, minWidth);
    WriteProp(window, prop::kMinHeight, minHeight);
    // The record is registered once it holds its buttons and status item.
    WriteProp(window, prop::kDuiIndex, AppendWindowEntry(record));
    UpdateMaximizeButtons(window, 0, false);
  }

  // Set by SkinAllControls: windows attached after that call get their children skinned here.
  if (skinControlsEnabled) SkinChildControls(window);
  RenderFrame(window, rebuild);
  InvalidateRect(window, nullptr, TRUE);
  return 1;
}
