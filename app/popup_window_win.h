// The program's small windows beside the main one (more facts, all phones,
// the wireless dialog): owned by the main window, in the window's colour, with
// the program's skin (a banner with the title and the close button), laid out
// at the scale of the main window when they open and at their monitor's after.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <memory>

#include "common/display_scale.h"
#include "common/scoped_win.h"

// Registers the class once and creates the window, skinned, not yet shown:
// `baseSize` (written for 100%) at `scale`, its top left corner at `place`
// as far as the work area of the main window's monitor lets it, and no larger
// than that work area. The banner's
// height is written for 100%: the skin scales its frame itself. The window's
// WM_CREATE finds the scale with CreationScale.
HWND CreateSkinnedPopup(const wchar_t* className, WNDPROC procedure, const wchar_t* title, POINT place,
                        SIZE baseSize, int bannerHeight, DisplayScale scale);

// The scale that CreateSkinnedPopup created a window at, from WM_CREATE's lParam.
DisplayScale CreationScale(LPARAM createParams);

// Where a window of `size` at `place` goes so that it is whole inside `work`:
// moved in as little as it takes, made smaller where it is larger.
RECT PlaceInside(const RECT& work, POINT place, SIZE size);

// The client area that a popup of `baseSize` had under the standard caption,
// at 100%. Its controls are laid out in it (the skin's frame, which gives the
// whole window to the client, comes after them).
SIZE PopupBaseClient(SIZE baseSize);

// A control's rectangle in its window, written for 100%.
struct BasePlace {
  int id;
  RECT rect;
};
// Moves each control to its rectangle at `scale`. Each edge is scaled by
// itself, so controls that touch or line up at 100% do so at every scale.
void PlaceControls(HWND window, DisplayScale scale, std::initializer_list<BasePlace> places);

// A control of the row below a window's list: its left and right edges at
// 100% (a right edge of 0: the list's).
struct RowPlace {
  int id;
  int left, right;
};
// The arrangement of the windows of a list (more facts, all phones): the list
// below the banner, the row of `row` below it, in the client area of a popup
// of `windowSize`, at `scale`. The list's width at 100%.
int PlaceListAndRow(HWND window, DisplayScale scale, SIZE windowSize, int bannerHeight, int listId,
                    std::initializer_list<RowPlace> row);

// WM_DPICHANGED: moves the window to the rectangle that Windows suggests
// (lParam) and gives the new scale (wParam).
DisplayScale MoveToNewScale(HWND window, WPARAM wParam, LPARAM lParam);

// The font of a popup's controls: the system's message font at the window's
// scale, owned by the window (reset when it is destroyed).
class PopupFont {
 public:
  // Creates the font at `scale` and gives it to every control of `window`;
  // the font before is deleted once no control holds it.
  void SetOn(HWND window, DisplayScale scale);
  void reset() { font_.reset(); }

 private:
  std::unique_ptr<GdiObject> font_;
};

// The brush of the window's colour, for the background of static texts.
HBRUSH PopupBrush();
