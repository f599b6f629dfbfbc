/*
 * Checks the arithmetic that turns a mouse position into an action on the frame: the sizing zone
 * at a point, the direction and cursor for that zone, the unpacking of a message's coordinates,
 * and the rows that drag the window. Only plain numbers go in, so each boundary is tested one
 * pixel to either side.
 */
#include <gtest/gtest.h>

#include "skin/engine/frame_hit_test.h"

namespace {

// Corners reach from left to left + 10 and from right - 10 onwards, edges to left + 3 and from
// right - 3. Corners win over edges: (100, 100) lies in both and gives the top left.
TEST(SizingHitTest, ZonesAtTheirBoundaries) {
  // window from (100, 100) to (400, 300): right and bottom lie just outside
  const RECT r = {100, 100, 400, 300};
  struct Case {
    int x, y, hit;
  } cases[] = {
      {110, 110, kHitTopLeft},     {111, 110, kHitNowhere},   {110, 111, kHitNowhere},
      {111, 103, kHitTop},         {111, 104, kHitNowhere},   {103, 150, kHitLeft},
      {104, 150, kHitNowhere},     {390, 110, kHitTopRight},  {389, 110, kHitNowhere},
      {110, 290, kHitBottomLeft},  {110, 289, kHitNowhere},      {390, 290, kHitBottomRight},
      {397, 150, kHitRight},       {396, 150, kHitNowhere},   {250, 297, kHitBottom},
      {250, 296, kHitNowhere},     {399, 299, kHitBottomRight}, {100, 100, kHitTopLeft},
      {250, 200, kHitNowhere},
  };
  for (const Case& c : cases) EXPECT_EQ(SizingHitTest(r, c.x, c.y), c.hit) << c.x << "," << c.y;
}

// The directions are numbered like the system's WMSZ_ values. Hit codes outside the sizing frame
// give 0 and the arrow.
TEST(SizingHitTest, DirectionsAndCursors) {
  struct Case {
    int hit, direction;
    FrameCursor cursor;
  } cases[] = {
      {kHitLeft, 1, FrameCursor::SizeWE},       {kHitRight, 2, FrameCursor::SizeWE},
      {kHitTop, 3, FrameCursor::SizeNS},        {kHitTopLeft, 4, FrameCursor::SizeNWSE},
      {kHitTopRight, 5, FrameCursor::SizeNESW}, {kHitBottom, 6, FrameCursor::SizeNS},
      {kHitBottomLeft, 7, FrameCursor::SizeNESW}, {kHitBottomRight, 8, FrameCursor::SizeNWSE},
      {kHitClient, 0, FrameCursor::Arrow},      {kHitCaption, 0, FrameCursor::Arrow},
      {3, 0, FrameCursor::Arrow},               {5, 0, FrameCursor::Arrow},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SizingDirection(c.hit), c.direction) << c.hit;
    EXPECT_EQ(CursorForHit(c.hit), c.cursor) << c.hit;
  }
}

TEST(MousePoint, LowWordUnsignedHighWordSigned) {
  EXPECT_EQ(MousePointFromLParam(0x00140010).x, 16);
  EXPECT_EQ(MousePointFromLParam(0x00140010).y, 20);
  // The low word 0xFFFF stays 65535, while the high word 0xFFFE becomes -2. The cast through
  // int32_t extends the sign as a 64-bit message parameter would.
  const MousePoint p = MousePointFromLParam(static_cast<intptr_t>(static_cast<int32_t>(0xFFFEFFFF)));
  EXPECT_EQ(p.x, 65535);
  EXPECT_EQ(p.y, -2);
}

TEST(DragZone, BannerAndBelowTheStatusStrip) {
  // H 586, B 80, S 25: rows 0..79 and 562..585 drag
  struct Case {
    int y;
    bool drag;
  } cases[] = {{0, true}, {79, true}, {80, false}, {561, false}, {562, true}};
  // The lower bound is exclusive: 586 - 25 = 561 does not drag yet, 562 does.
  for (const Case& c : cases) EXPECT_EQ(InDragZone(c.y, 80, 586, 25), c.drag) << c.y;
}

}  // namespace
