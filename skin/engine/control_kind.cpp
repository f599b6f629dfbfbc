/*
 * Holds the decisions behind button skinning as plain arithmetic, without calls into Windows. A
 * style is sorted into a control kind, an enabled flag and draw state pick a cell of the strip,
 * and that cell is cut into nine pieces matched to the destination.
 */
#include "skin/engine/control_kind.h"

namespace {
constexpr uint32_t kPushLike = 0x1000;
constexpr int kSlice = 5;
constexpr int kPushCellWidth = 40;
constexpr int kPushCellHeight = 23;
}  // namespace

ControlKind ClassifyButton(uint32_t style) {
  // Style 0x1003 is an automatic check box that looks like a push button and counts as one; 0x0003
  // stays a check box.
  const bool pushLike = (style & kPushLike) != 0;
  switch (style & 0x1F) {
    case 0:  // BS_PUSHBUTTON
    case 1:  // BS_DEFPUSHBUTTON
      return ControlKind::PushButton;
    case 2:  // BS_CHECKBOX
    case 3:  // BS_AUTOCHECKBOX
    case 5:  // BS_3STATE
    case 6:  // BS_AUTO3STATE
      return pushLike ? ControlKind::PushButton : ControlKind::CheckBox;
    case 4:  // BS_RADIOBUTTON
    case 9:  // BS_AUTORADIOBUTTON
      return pushLike ? ControlKind::PushButton : ControlKind::RadioButton;
    default:
      // Owner-drawn buttons (type 0x0B) end here too, so a button already converted is not
      // converted again.
      return ControlKind::None;
  }
}

StripCell PushButtonCell(bool enabled, DrawState state) {
  int column = 3;  // disabled, whatever the mouse does
  if (enabled) column = state == DrawState::Pressed ? 2 : state == DrawState::Hot ? 1 : 0;
  // A hot button is column 1, so its cell starts at x = 40.
  return {column * kPushCellWidth, 0, kPushCellWidth, kPushCellHeight};
}

NineSlice PlanNineSlice(const StripCell& d, const StripCell& c) {
  // column and row bands: {offset, size} for the destination and the source
  const int dxs[3] = {d.x, d.x + kSlice, d.x + d.width - kSlice};
  const int dws[3] = {kSlice, d.width - 2 * kSlice, kSlice};
  const int dys[3] = {d.y, d.y + kSlice, d.y + d.height - kSlice};
  const int dhs[3] = {kSlice, d.height - 2 * kSlice, kSlice};
  // The hot cell (x 40, width 40) is cut at 40, 45 and 75, into widths of 5, 30 and 5.
  const int sxs[3] = {c.x, c.x + kSlice, c.x + c.width - kSlice};
  const int sws[3] = {kSlice, c.width - 2 * kSlice, kSlice};
  const int sys[3] = {c.y, c.y + kSlice, c.y + c.height - kSlice};
  const int shs[3] = {kSlice, c.height - 2 * kSlice, kSlice};
  NineSlice plan{};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      plan.pieces[row * 3 + col] = {{dxs[col], dys[row], dws[col], dhs[row]},
                                    {sxs[col], sys[row], sws[col], shs[row]}};
    }
  }
  return plan;
}
