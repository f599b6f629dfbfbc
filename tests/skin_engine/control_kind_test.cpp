/*
 * Checks the plain calculations behind button painting, without creating a window: classifying a
 * style word, choosing a cell of the strip, and splitting a button into nine pieces. The cell in
 * the slicing test has the x and size that the Hot state gives, so the expected numbers of the two
 * tests belong together.
 */
#include <gtest/gtest.h>

#include "skin/engine/control_kind.h"

namespace {

// The low four bits decide the type, and the push-like bit turns check boxes and radio buttons
// into push buttons. For example 0x3 is a check box, but 0x1003 is a push button.
TEST(ClassifyButton, OnlyPushButtonsAndPushLikeButtonsArePaintedByTheSkin) {
  constexpr uint32_t kPushLike = 0x1000;
  struct Case {
    uint32_t style;
    ControlKind kind;
  } cases[] = {
      {0x0, ControlKind::PushButton},             {0x1, ControlKind::PushButton},
      {0x3 | kPushLike, ControlKind::PushButton}, {0x3, ControlKind::CheckBox},
      {0x2, ControlKind::CheckBox},               {0x5, ControlKind::CheckBox},
      {0x6 | kPushLike, ControlKind::PushButton}, {0x4, ControlKind::RadioButton},
      {0x9, ControlKind::RadioButton},            {0x9 | kPushLike, ControlKind::PushButton},
      {0x7, ControlKind::None},                   {0xB, ControlKind::None},  // group box, owner-drawn
      {0x50010001, ControlKind::PushButton},      // window style bits do not matter
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifyButton(c.style), c.kind) << std::hex << c.style;
}

TEST(PushButtonCell, StateColumnsAndDisabledWins) {
  EXPECT_EQ(PushButtonCell(true, DrawState::Normal).x, 0);
  EXPECT_EQ(PushButtonCell(true, DrawState::Hot).x, 40);
  EXPECT_EQ(PushButtonCell(true, DrawState::Pressed).x, 80);
  for (DrawState s : {DrawState::Normal, DrawState::Hot, DrawState::Pressed}) {
    EXPECT_EQ(PushButtonCell(false, s).x, 120);
  }
  EXPECT_EQ(PushButtonCell(true, DrawState::Hot).width, 40);
  EXPECT_EQ(PushButtonCell(true, DrawState::Hot).height, 23);
}

// The corners keep their 5 x 5 size and only the middle stretches: 100 - 10 = 90 wide from 40 - 10
// = 30, and 30 - 10 = 20 high from 23 - 10 = 13.
TEST(NineSlice, A100By30Button) {
  const NineSlice plan = PlanNineSlice({0, 0, 100, 30}, {40, 0, 40, 23});
  struct Piece {
    StripCell dest, source;
  } expected[] = {
      {{0, 0, 5, 5}, {40, 0, 5, 5}},     {{5, 0, 90, 5}, {45, 0, 30, 5}},    {{95, 0, 5, 5}, {75, 0, 5, 5}},
      {{0, 5, 5, 20}, {40, 5, 5, 13}},   {{5, 5, 90, 20}, {45, 5, 30, 13}},  {{95, 5, 5, 20}, {75, 5, 5, 13}},
      {{0, 25, 5, 5}, {40, 18, 5, 5}},   {{5, 25, 90, 5}, {45, 18, 30, 5}},  {{95, 25, 5, 5}, {75, 18, 5, 5}},
  };
  // The pieces run row by row from the top left, so a failing index of 5 means the right edge of
  // the middle row.
  for (int i = 0; i < 9; ++i) {
    const SliceCopy& p = plan.pieces[i];
    EXPECT_EQ(p.dest.x, expected[i].dest.x) << i;
    EXPECT_EQ(p.dest.y, expected[i].dest.y) << i;
    EXPECT_EQ(p.dest.width, expected[i].dest.width) << i;
    EXPECT_EQ(p.dest.height, expected[i].dest.height) << i;
    EXPECT_EQ(p.source.x, expected[i].source.x) << i;
    EXPECT_EQ(p.source.y, expected[i].source.y) << i;
    EXPECT_EQ(p.source.width, expected[i].source.width) << i;
    EXPECT_EQ(p.source.height, expected[i].source.height) << i;
  }
}

}  // namespace
