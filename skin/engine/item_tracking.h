// Hover and press states of a window's frame items, without any drawing: the
// hit search and the state machine behind the mouse messages. The callers
// repaint the items named in the results, in order, and then fire the click.
#pragma once

#include <vector>

#include "skin/engine/skin_registry.h"

// The interactive item under the point: the first visible item whose rect
// holds it, unless that is a text area; -1 when none.
int FindItemAt(const SkinWindow& record, int x, int y);

enum class ItemMouseEvent { Move, Down, Up, Other };

struct ItemStateChange {
  std::vector<int> repaints;  // items to repaint, in order
  int clickIndex = -1;        // item to fire after the repaints, -1 for none
};

// Applies one mouse message that hit item f (-1: none). A hotIndex or
// pressedIndex that names no item (after a tab was removed) counts as -1.
ItemStateChange TrackItemState(SkinWindow& record, ItemMouseEvent event, int f);

// The mouse left the window: cancels the press and the hover.
std::vector<int> ClearItemState(SkinWindow& record);
