// Which child buttons the engine paints itself: classification by the button
// style, and the cells of the control picture strip.
#pragma once

#include <cstdint>

#include "skin/engine/win_types.h"

// <windows.h> maps DrawState to its DrawStateW routine, which the engine never calls.
#ifdef DrawState
#undef DrawState
#endif

enum class ControlKind : int { None = 0, PushButton = 5, CheckBox = 6, RadioButton = 7 };

// A "Button" window by its style: the low five bits and BS_PUSHLIKE.
ControlKind ClassifyButton(uint32_t style);

enum class DrawState : int { Normal = 0, Hot = 1, Pressed = 2 };

struct StripCell {
  int x, y, width, height;
};
// The push-button cell: normal, hot, pressed side by side, disabled fourth.
StripCell PushButtonCell(bool enabled, DrawState state);

// A nine-slice copy: a cell cut 5 pixels inside each side onto a destination
// cut the same way. Corners unscaled, edges and centre stretched.
struct SliceCopy {
  StripCell dest, source;
};
struct NineSlice {
  SliceCopy pieces[9];  // TL, T, TR, L, C, R, BL, B, BR
};
NineSlice PlanNineSlice(const StripCell& dest, const StripCell& cell);
