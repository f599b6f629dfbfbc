// Hit-testing of a skinned frame: the sizing zones of a resizable window, the
// system command that starts sizing, the cursor of each zone, the drag zones,
// and the mouse point packed in a message's lParam.
#pragma once

#include <cstdint>

#include "skin/engine/win_types.h"

// The system's hit codes that the frame uses (same values as HT*).
enum FrameHit : int {
  kHitNowhere = 0,  // no sizing zone: the old procedure answers
  kHitClient = 1,
  kHitCaption = 2,
  kHitLeft = 10,
  kHitRight = 11,
  kHitTop = 12,
  kHitTopLeft = 13,
  kHitTopRight = 14,
  kHitBottom = 15,
  kHitBottomLeft = 16,
  kHitBottomRight = 17,
};

// Sizing zone of a screen point for the window rectangle `r` (right and
// bottom just outside): left and top bands 4 pixels deep, right and bottom
// bands 3, corner zones 11 in from the left/top and 10 in from the right/bottom.
int SizingHitTest(const RECT& r, int x, int y);

// The sizing edge code (1..8) that SC_SIZE combines with for a sizing hit
// code, 0 for any other code.
int SizingDirection(int hit);

enum class FrameCursor { Arrow, SizeNS, SizeWE, SizeNWSE, SizeNESW };
FrameCursor CursorForHit(int hit);

// Presses above the banner's bottom or below the status strip's top drag the window.
inline bool InDragZone(int y, int bannerHeight, int height, int statusHeight) {
  return y < bannerHeight || y > height - statusHeight;
}

// x: the low 16 bits unsigned; y: the high 16 bits signed.
struct MousePoint {
  int x, y;
};
inline MousePoint MousePointFromLParam(intptr_t lParam) {
  const uint32_t v = static_cast<uint32_t>(lParam);
  return {static_cast<int>(v & 0xFFFF), static_cast<int>(static_cast<int16_t>(v >> 16))};
}
