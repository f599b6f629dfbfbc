/*
 * Finds the item under a point and turns mouse messages into changes of the hot and pressed marks.
 * The record's hotIndex and pressedIndex are kept in step with the flags in the items, so at most
 * one item is marked through each. Both state functions drop stale indices first, change the
 * record and return the items to repaint; nothing is drawn here.
 */
#include "skin/engine/item_tracking.h"

namespace {

bool Contains(const RECT& r, int x, int y) {
  // The right and bottom edges are outside: left 0 and right 20 cover 0 to 19, so touching items
  // never both match.
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// hotIndex and pressedIndex may be stale after a removal: such a value reads as -1.
void DropStaleMarks(SkinWindow& record) {
  if (!ItemAt(record, record.hotIndex)) record.hotIndex = -1;
  if (!ItemAt(record, record.pressedIndex)) record.pressedIndex = -1;
}

void MoveHotMark(SkinWindow& record, int f, std::vector<int>& repaints) {
  if (SkinItem* old = ItemAt(record, record.hotIndex)) {
    old->hot = 0;
    repaints.push_back(record.hotIndex);
  }
  record.hotIndex = f;
  if (SkinItem* now = ItemAt(record, f)) {
    now->hot = 1;
    repaints.push_back(f);
  }
}

}  // namespace

int FindItemAt(const SkinWindow& record, int x, int y) {
  for (int i = 1; i <= record.itemCount(); ++i) {
    const SkinItem& item = record.items[i - 1];
    if (item.visible && Contains(item.rect, x, y)) {
      // A text item ends the search rather than being skipped, so an item behind it in the list is
      // not reached.
      return item.kind == SkinItemKind::Text ? -1 : i;
    }
  }
  return -1;
}

ItemStateChange TrackItemState(SkinWindow& record, ItemMouseEvent event, int f) {
  ItemStateChange change;
  DropStaleMarks(record);
  if (!ItemAt(record, f)) f = -1;
  switch (event) {
    case ItemMouseEvent::Move:
      // While an item is pressed the hover stays frozen; the Up event moves it to the item then
      // under the pointer.
      if (f != record.hotIndex && record.pressedIndex == -1) MoveHotMark(record, f, change.repaints);
      break;
    case ItemMouseEvent::Down:
      if (f != record.pressedIndex) {
        if (SkinItem* old = ItemAt(record, record.pressedIndex)) {
          old->pressed = 0;
          change.repaints.push_back(record.pressedIndex);
        }
        record.pressedIndex = f;
        if (SkinItem* now = ItemAt(record, f)) {
          now->pressed = 1;
          change.repaints.push_back(f);
        }
      }
      break;
    case ItemMouseEvent::Up: {
      const int p = record.pressedIndex;
      SkinItem* pressed = ItemAt(record, p);
      if (!pressed) break;
      pressed->pressed = 0;
      change.repaints.push_back(p);
      // Press and release on item 4 gives repaints {4} and click 4. Released on 5 with 4 still
      // hot, it gives {4, 4, 5} and no click. A selected item does not click.
      if (p == f && pressed->selected == 0) change.clickIndex = p;
      record.pressedIndex = -1;
      if (f != record.hotIndex) MoveHotMark(record, f, change.repaints);
      break;
    }
    case ItemMouseEvent::Other:
      break;
  }
  return change;
}

std::vector<int> ClearItemState(SkinWindow& record) {
  std::vector<int> repaints;
  DropStaleMarks(record);
  if (record.itemCount() < 1) return repaints;
  const int p = record.pressedIndex;
  if (SkinItem* pressed = ItemAt(record, p)) {
    pressed->pressed = 0;
    // An item both pressed and hot is cleared here in one go, so it is listed once.
    if (p == record.hotIndex) {
      pressed->hot = 0;
      record.hotIndex = -1;
    }
    repaints.push_back(p);
    record.pressedIndex = -1;
  }
  if (SkinItem* hot = ItemAt(record, record.hotIndex)) {
    hot->hot = 0;
    repaints.push_back(record.hotIndex);
    record.hotIndex = -1;
  }
  return repaints;
}
