/*
 * Keeps the records of the skinned windows in one vector and translates the 1-based positions used
 * outside into vector offsets. EntryAt and ItemAt return pointers into the vectors, so adding or
 * removing an entry or item can leave earlier pointers dangling; look them up again afterwards.
 */
#include "skin/engine/skin_registry.h"

std::vector<SkinWindow> skinnedWindows;

int skinnedWindowCount() { return static_cast<int>(skinnedWindows.size()); }

void CreateSkinRegistry() { skinnedWindows.clear(); }

// Swapping with an empty vector also gives back the storage, which clear() may keep.
void ReleaseSkinRegistry() {
  // Records own their items and texts; item icons belong to their makers and
  // window properties stay as they are.
  std::vector<SkinWindow>().swap(skinnedWindows);
}

int FindWindowEntry(HWND window) {
  for (int i = 1; i <= skinnedWindowCount(); ++i) {
    if (skinnedWindows[i - 1].hwnd == window) return i;
  }
  return 0;
}

SkinWindow* EntryAt(int index) {
  if (index < 1 || index > skinnedWindowCount()) return nullptr;
  return &skinnedWindows[index - 1];
}

// Both "none" values, 0 and -1, fall outside the range, so callers can pass a mark unchecked and
// test the pointer.
SkinItem* ItemAt(SkinWindow& record, int index) {
  if (index < 1 || index > record.itemCount()) return nullptr;
  return &record.items[index - 1];
}

int AppendWindowEntry(const SkinWindow& record) {
  skinnedWindows.push_back(record);
  return skinnedWindowCount();
}

bool RemoveWindowEntry(HWND window) {
  int index = FindWindowEntry(window);
  if (index == 0) return false;
  skinnedWindows.erase(skinnedWindows.begin() + (index - 1));
  return true;
}

void SetItemBox(SkinItem& item, int x, int y, int width, int height) {
  item.x = x;
  item.y = y;
  item.width = width;
  item.height = height;
  // Position (10, 5) with size 30 x 20 gives {10, 5, 40, 25}.
  item.rect = {x, y, x + width, y + height};
}

int AppendItem(SkinWindow& record, SkinItemKind kind, SkinButtonId id, int x, int y, int width,
               int height, const std::wstring& text, HICON icon) {
  SkinItem item;
  item.kind = kind;
  item.id = id;
  SetItemBox(item, x, y, width, height);
  item.text = text;
  item.icon = icon;
  item.visible = 1;
  item.index = record.itemCount() + 1;
  record.items.push_back(item);
  return item.index;
}

// The index field of the items behind is not rewritten: after item 2 of 3 goes, the last one sits
// at position 2 but still holds 3.
bool RemoveItem(SkinWindow& record, int index) {
  if (!ItemAt(record, index)) return false;
  record.items.erase(record.items.begin() + (index - 1));
  return true;
}

void SetMaximizeButtons(SkinWindow& record, bool maximized) {
  SkinItem* maximize = ItemAt(record, 2);
  SkinItem* restore = ItemAt(record, 3);
  // The two flags are opposites, so the hit search can find only the button that is shown.
  if (maximize) maximize->visible = maximized ? 0 : 1;
  if (restore) restore->visible = maximized ? 1 : 0;
}
