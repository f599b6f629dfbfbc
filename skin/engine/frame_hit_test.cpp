/*
 * Maps a screen point to a sizing zone, and that zone's hit code to the SC_SIZE edge code and to
 * the matching cursor.
 */
#include "skin/engine/frame_hit_test.h"

namespace {
constexpr int kCorner = 10;
constexpr int kBand = 3;
}  // namespace

int SizingHitTest(const RECT& r, int x, int y) {
  const bool nearLeft = x <= r.left + kCorner, nearRight = x >= r.right - kCorner;
  const bool nearTop = y <= r.top + kCorner, nearBottom = y >= r.bottom - kCorner;
  // Corners go first because they overlap the bands: with r.left and r.top at 100, the point (102,
  // 108) is top left, though it also lies in the left band.
  if (nearLeft && nearTop) return kHitTopLeft;
  if (nearRight && nearTop) return kHitTopRight;
  if (nearLeft && nearBottom) return kHitBottomLeft;
  if (nearRight && nearBottom) return kHitBottomRight;
  if (x <= r.left + kBand) return kHitLeft;
  if (x >= r.right - kBand) return kHitRight;
  if (y <= r.top + kBand) return kHitTop;
  if (y >= r.bottom - kBand) return kHitBottom;
  return kHitNowhere;
}

// Follows the order of the system's codes: a sizing result is the hit code minus 9, so
// kHitBottomRight, 17, gives 8.
int SizingDirection(int hit) {
  switch (hit) {
    case kHitLeft: return 1;
    case kHitRight: return 2;
    case kHitTop: return 3;
    case kHitTopLeft: return 4;
    case kHitTopRight: return 5;
    case kHitBottom: return 6;
    case kHitBottomLeft: return 7;
    case kHitBottomRight: return 8;
    default: return 0;
  }
}

FrameCursor CursorForHit(int hit) {
  switch (hit) {
    case kHitTop:
    case kHitBottom: return FrameCursor::SizeNS;
    case kHitLeft:
    case kHitRight: return FrameCursor::SizeWE;
    case kHitTopLeft:
    case kHitBottomRight: return FrameCursor::SizeNWSE;
    case kHitTopRight:
    case kHitBottomLeft: return FrameCursor::SizeNESW;
    default: return FrameCursor::Arrow;
  }
}
