// The registry of skinned windows: one SkinWindow per top-level window that the
// engine draws, each with its ordered frame items. Lists are 1-based to their
// users: every index handed around is a position from 1, and 0 or -1 mean none.
#pragma once

#include <string>
#include <vector>

#include "skin/engine/win_types.h"

enum class SkinItemKind : int { Text = 0, CaptionButton = 1, Tab = 2 };

// Caption buttons; other kinds of item carry SkinButtonId{0}. Id 6 has a
// picture in the sprite sheet but no action and is never added.
enum class SkinButtonId : int { Close = 1, Restore = 2, Maximize = 3, Minimize = 4, MainMenu = 5, Help = 7 };

struct SkinItem {
  int x = 0, y = 0, width = 0, height = 0;
  SkinItemKind kind = SkinItemKind::Text;
  SkinButtonId id = SkinButtonId{0};
  int index = 0;  // 1-based position at the moment the item was added
  std::wstring text;
  HICON icon = nullptr;
  RECT rect = {0, 0, 0, 0};  // always {x, y, x + width, y + height}
  int hot = 0;
  int pressed = 0;
  int selected = 0;
  int visible = 0;
  HWND pageWindow = nullptr;
  SkinClickHandler clickHandler = nullptr;
};

struct SkinWindow {
  HWND hwnd = nullptr;
  int hotIndex = -1;
  int pressedIndex = -1;
  int nextTabX = 5;
  int tabCount = 0;
  int statusIndex = 0;
  std::vector<SkinItem> items;  // items[i - 1] is item i

  int itemCount() const { return static_cast<int>(items.size()); }
};

// The registry, created empty at start-up and released by the exit hook.
extern std::vector<SkinWindow> skinnedWindows;
// The number of registered windows.
int skinnedWindowCount();

// Starts the registry empty (start-up) and releases every record (exit hook).
void CreateSkinRegistry();
void ReleaseSkinRegistry();

// 1-based position of the window's entry, 0 when it has none.
int FindWindowEntry(HWND window);
// Entry at a 1-based position, or nullptr when the position is outside
// 1..skinnedWindowCount() (the index check every operation applies).
SkinWindow* EntryAt(int index);
// Item at a 1-based position of the record, nullptr outside 1..itemCount().
SkinItem* ItemAt(SkinWindow& record, int index);

// Appends the entry; the result is its 1-based position.
int AppendWindowEntry(const SkinWindow& record);
// Removes the first entry of the window; false when there is none.
bool RemoveWindowEntry(HWND window);

// Adds an item with every state 0 and visible 1; the result is its position.
int AppendItem(SkinWindow& record, SkinItemKind kind, SkinButtonId id, int x, int y, int width, int height,
               const std::wstring& text, HICON icon);
// Removes item `index` (the items behind it move down one place).
bool RemoveItem(SkinWindow& record, int index);
// Places an item and rebuilds its hit rectangle.
void SetItemBox(SkinItem& item, int x, int y, int width, int height);

// Shows Maximize (position 2) or Restore (position 3), the pair that attaching
// adds to a window with a maximise box.
void SetMaximizeButtons(SkinWindow& record, bool maximized);
