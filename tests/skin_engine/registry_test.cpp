/*
 * Checks the bookkeeping of the skin registry: the list of skinned windows and the item list
 * inside a window's record. Positions in both lists start at 1, and a lookup of a window that is
 * not there gives 0. The fixture creates the registry before a test and releases it afterwards, so
 * entries do not carry over. No real windows are needed.
 */
#include <gtest/gtest.h>

#include "skin/engine/skin_registry.h"

namespace {

// The number only serves as a distinct key to look up; no window stands behind the handle.
HWND FakeWindow(uintptr_t n) { return reinterpret_cast<HWND>(n); }

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateSkinRegistry(); }
  void TearDown() override { ReleaseSkinRegistry(); }
  static SkinWindow Record(uintptr_t n) {
    SkinWindow r;
    r.hwnd = FakeWindow(n);
    return r;
  }
};

TEST_F(RegistryTest, ItemsAreNumberedInOrderWithTheirHitRectangle) {
  SkinWindow r;
  EXPECT_EQ(AppendItem(r, SkinItemKind::CaptionButton, SkinButtonId::Close, 0, 1, 40, 19, L"", nullptr), 1);
  EXPECT_EQ(AppendItem(r, SkinItemKind::Text, SkinButtonId{0}, 10, 20, 30, 40, L"status", nullptr), 2);
  EXPECT_EQ(AppendItem(r, SkinItemKind::Tab, SkinButtonId{0}, 5, 27, 60, 52, L"tab", nullptr), 3);
  ASSERT_EQ(r.itemCount(), 3);
  ASSERT_EQ(r.items.size(), 3u);
  const SkinItem& text = *ItemAt(r, 2);
  // Items are numbered as they are added. The hit rectangle comes from position and size: right is
  // 10 + 30 = 40 and bottom is 20 + 40 = 60.
  EXPECT_EQ(text.index, 2);
  EXPECT_EQ(text.rect.left, 10);
  EXPECT_EQ(text.rect.top, 20);
  EXPECT_EQ(text.rect.right, 40);
  EXPECT_EQ(text.rect.bottom, 60);
  EXPECT_EQ(text.visible, 1);
  EXPECT_EQ(text.hot + text.pressed + text.selected, 0);
  EXPECT_EQ(text.text, L"status");
}

TEST_F(RegistryTest, PositionsOutsideTheListsGiveNothing) {
  SkinWindow r;
  AppendItem(r, SkinItemKind::CaptionButton, SkinButtonId::Close, 0, 1, 40, 19, L"", nullptr);
  // With one item in the list only position 1 is valid: 0 and -1 lie before it and 2 lies after
  // it. The window list is still empty, so there all three give null.
  for (int index : {-1, 0, 2}) {
    EXPECT_EQ(ItemAt(r, index), nullptr) << index;
    EXPECT_EQ(EntryAt(index), nullptr) << index;
  }
  AppendWindowEntry(Record(7));
  EXPECT_NE(EntryAt(1), nullptr);
  EXPECT_EQ(EntryAt(2), nullptr);
}

TEST_F(RegistryTest, RemovingAnEntryMovesTheOthersDown) {
  AppendWindowEntry(Record(1));
  AppendWindowEntry(Record(2));
  AppendWindowEntry(Record(3));
  EXPECT_EQ(FindWindowEntry(FakeWindow(3)), 3);
  EXPECT_TRUE(RemoveWindowEntry(FakeWindow(1)));
  EXPECT_EQ(skinnedWindowCount(), 2);
  // Windows 2 and 3 each move down by one, so a position remembered from before a removal may name
  // another window afterwards.
  EXPECT_EQ(FindWindowEntry(FakeWindow(2)), 1);
  EXPECT_EQ(FindWindowEntry(FakeWindow(3)), 2);
  EXPECT_EQ(FindWindowEntry(FakeWindow(1)), 0);
  EXPECT_FALSE(RemoveWindowEntry(FakeWindow(9)));
  EXPECT_EQ(skinnedWindowCount(), 2);
  RemoveWindowEntry(FakeWindow(2));
  RemoveWindowEntry(FakeWindow(3));
  EXPECT_EQ(skinnedWindowCount(), 0);
}

TEST_F(RegistryTest, RemovedItemLeavesTheOthersTheirAddedIndex) {
  SkinWindow r;
  for (int i = 0; i < 3; ++i) AppendItem(r, SkinItemKind::Tab, SkinButtonId{0}, 0, 0, 1, 1, L"", nullptr);
  EXPECT_TRUE(RemoveItem(r, 2));
  EXPECT_EQ(r.itemCount(), 2);
  // Position and index part ways here: the third item now stands at position 2 but keeps the index
  // 3 it was added with. RemoveItem goes by position, so 3 is refused with two items left.
  EXPECT_EQ(ItemAt(r, 2)->index, 3);
  EXPECT_FALSE(RemoveItem(r, 3));
}

TEST_F(RegistryTest, MaximizeAndRestoreShowOneAtATime) {
  SkinWindow r;
  AppendItem(r, SkinItemKind::CaptionButton, SkinButtonId::Close, 0, 1, 40, 19, L"", nullptr);
  AppendItem(r, SkinItemKind::CaptionButton, SkinButtonId::Maximize, 0, 1, 27, 19, L"", nullptr);
  AppendItem(r, SkinItemKind::CaptionButton, SkinButtonId::Restore, 0, 1, 27, 19, L"", nullptr);
  // True stands for a maximized window, which offers Restore; false brings Maximize back. Both
  // items stay in the list and only their visible marks change.
  SetMaximizeButtons(r, true);
  EXPECT_EQ(ItemAt(r, 2)->visible, 0);
  EXPECT_EQ(ItemAt(r, 3)->visible, 1);
  SetMaximizeButtons(r, false);
  EXPECT_EQ(ItemAt(r, 2)->visible, 1);
  EXPECT_EQ(ItemAt(r, 3)->visible, 0);
}

}  // namespace
