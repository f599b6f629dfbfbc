/*
 * Checks the mouse tracking of skin items on a plain SkinWindow record, with no real window behind
 * it. The fixture fills the record with four items, and the tests feed it events through
 * TrackItemState or ClearItemState. They compare the repaint list, the click index and the hot and
 * pressed marks left in the record. Item numbers start at 1, so number 1 is items[0], and -1
 * stands for no item.
 */
#include <gtest/gtest.h>

#include "skin/engine/item_tracking.h"

namespace {

// Close (x 100), Minimize (x 73), a status text area and a hidden button.
class ItemTrackingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppendItem(w, SkinItemKind::CaptionButton, SkinButtonId::Close, 100, 1, 40, 19, L"", nullptr);
    AppendItem(w, SkinItemKind::CaptionButton, SkinButtonId::Minimize, 73, 1, 27, 19, L"", nullptr);
    w.statusIndex = AppendItem(w, SkinItemKind::Text, SkinButtonId{0}, 5, 100, 130, 25, L"", nullptr);
    AppendItem(w, SkinItemKind::CaptionButton, SkinButtonId::Help, 100, 100, 27, 19, L"", nullptr);
    w.items[3].visible = 0;
  }
  // Feeds one event, with f as the item under the pointer, and returns the items to repaint in
  // order. A caller that passes no click pointer states that no click may happen, and the check
  // below fails if one does.
  std::vector<int> Apply(ItemMouseEvent e, int f, int* click = nullptr) {
    ItemStateChange c = TrackItemState(w, e, f);
    if (click) *click = c.clickIndex;
    EXPECT_TRUE(click || c.clickIndex == -1);
    return c.repaints;
  }
  SkinWindow w;
};

using V = std::vector<int>;

TEST_F(ItemTrackingTest, HitSearch) {
  // Left and top edges belong to an item, right and bottom edges do not. Close spans x 100 to 139
  // (100 + 40 = 140 is outside) and y 1 to 19, so x 99 already falls to Minimize.
  struct Case {
    int x, y, found;
  } cases[] = {
      {100, 1, 1}, {139, 19, 1}, {140, 1, -1}, {99, 1, 2}, {73, 1, 2}, {72, 1, -1},
      {100, 0, -1}, {100, 20, -1},
      {10, 110, -1},   // the status text area is not interactive
      {105, 105, -1},  // over the text area first; the hidden button never counts
  };
  for (const Case& c : cases) EXPECT_EQ(FindItemAt(w, c.x, c.y), c.found) << c.x << "," << c.y;
}

TEST_F(ItemTrackingTest, PressAndReleaseOnOneButtonClicksIt) {
  EXPECT_EQ(Apply(ItemMouseEvent::Move, 1), V({1}));
  EXPECT_EQ(w.items[0].hot, 1);
  EXPECT_EQ(Apply(ItemMouseEvent::Down, 1), V({1}));
  EXPECT_EQ(w.items[0].pressed, 1);
  int click = 0;
  EXPECT_EQ(Apply(ItemMouseEvent::Up, 1, &click), V({1}));
  EXPECT_EQ(click, 1);
  EXPECT_EQ(w.items[0].pressed, 0);
  EXPECT_EQ(w.items[0].hot, 1);
  EXPECT_EQ(w.pressedIndex, -1);
  EXPECT_EQ(w.hotIndex, 1);
}

TEST_F(ItemTrackingTest, ReleaseOnAnotherButtonFiresNothing) {
  Apply(ItemMouseEvent::Move, 1);
  Apply(ItemMouseEvent::Down, 1);
  EXPECT_EQ(Apply(ItemMouseEvent::Move, 2), V());  // a held button keeps the hot mark
  EXPECT_EQ(w.hotIndex, 1);
  int click = 0;
  // Button 1 is listed twice because it loses both its pressed and its hot mark; then button 2,
  // under the pointer, becomes hot.
  EXPECT_EQ(Apply(ItemMouseEvent::Up, 2, &click), V({1, 1, 2}));
  EXPECT_EQ(click, -1);
  EXPECT_EQ(w.items[0].hot + w.items[0].pressed, 0);
  EXPECT_EQ(w.items[1].hot, 1);
  EXPECT_EQ(w.hotIndex, 2);
}

TEST_F(ItemTrackingTest, MovesAndReleasesWithoutAPress) {
  EXPECT_EQ(Apply(ItemMouseEvent::Move, -1), V());
  Apply(ItemMouseEvent::Move, 2);
  EXPECT_EQ(Apply(ItemMouseEvent::Move, 2), V());
  EXPECT_EQ(Apply(ItemMouseEvent::Move, -1), V({2}));
  EXPECT_EQ(w.hotIndex, -1);
  EXPECT_EQ(Apply(ItemMouseEvent::Up, 1), V());
  EXPECT_EQ(Apply(ItemMouseEvent::Other, 1), V());
}

TEST_F(ItemTrackingTest, ASelectedTabNeverFires) {
  w.items[1].selected = 1;
  Apply(ItemMouseEvent::Down, 2);
  int click = 0;
  Apply(ItemMouseEvent::Up, 2, &click);
  EXPECT_EQ(click, -1);
}

TEST_F(ItemTrackingTest, LeavingCancelsThePressAndTheHover) {
  Apply(ItemMouseEvent::Move, 1);
  Apply(ItemMouseEvent::Down, 1);
  // The button is both pressed and hot here but is repainted once.
  EXPECT_EQ(ClearItemState(w), V({1}));
  EXPECT_EQ(w.pressedIndex, -1);
  EXPECT_EQ(w.hotIndex, -1);
  EXPECT_EQ(w.items[0].hot + w.items[0].pressed, 0);
  // back over the button and released: no click
  Apply(ItemMouseEvent::Move, 1);
  int click = 0;
  Apply(ItemMouseEvent::Up, 1, &click);
  EXPECT_EQ(click, -1);
  // press on one, hover mark on another: both cleared
  Apply(ItemMouseEvent::Down, 2);
  // The hover mark is still on 1 from the move above, as a press does not move it. The pressed
  // item comes first in the list, then the hot one.
  EXPECT_EQ(ClearItemState(w), V({2, 1}));
}

TEST_F(ItemTrackingTest, MarksBeyondTheItemListReadAsNone) {
  // The list holds four items, so 7 and 9 point past its end, as marks can after an item is
  // removed. They must cause neither a repaint nor a click.
  w.hotIndex = 7;
  w.pressedIndex = 9;
  int click = 0;
  EXPECT_EQ(Apply(ItemMouseEvent::Up, 1, &click), V());
  EXPECT_EQ(click, -1);
  w.hotIndex = 7;
  EXPECT_EQ(Apply(ItemMouseEvent::Move, 1), V({1}));
  EXPECT_EQ(w.hotIndex, 1);
  w.pressedIndex = 5;
  w.hotIndex = 6;
  EXPECT_EQ(ClearItemState(w), V());
  EXPECT_EQ(w.pressedIndex, -1);
  EXPECT_EQ(w.hotIndex, -1);
}

}  // namespace
