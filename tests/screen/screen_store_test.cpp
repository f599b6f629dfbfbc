// The kept screen with its time, and the memory that the next capture decodes
// into.
#include <gtest/gtest.h>

#include "screen/screen_store.h"

namespace {

BgrImage Picture(uint8_t value) {
  BgrImage image;
  image.width = 2;
  image.height = 1;
  image.pixels.assign(6, value);
  return image;
}

TEST(ScreenStore, TheScreenBeforeTheLastLendsItsMemoryToTheNextCapture) {
  BgrImage first = Picture(1);
  const uint8_t* firstMemory = first.pixels.data();
  KeepCapturedScreen(std::move(first), {});
  KeepCapturedScreen(Picture(2), {});
  ASSERT_NE(LastCapturedScreen(), nullptr);
  EXPECT_EQ(LastCapturedScreen()->pixels, std::vector<uint8_t>(6, 2)) << "the last one is what is saved";
  BgrImage spare = TakeSpareScreenBuffer();
  EXPECT_EQ(spare.pixels.data(), firstMemory);
  EXPECT_TRUE(TakeSpareScreenBuffer().pixels.empty()) << "lent once";
}

// Saving after a failed capture names the time of the screen that it writes:
// the last one shown, or found unchanged, before the failure.
TEST(ScreenStore, AFailedCaptureLeavesTheEarlierScreenWithItsTime) {
  KeepCapturedScreen(Picture(1), {9, 5, 7});
  EXPECT_FALSE(LastCaptureFailed());
  NoteCaptureFailed();
  EXPECT_TRUE(LastCaptureFailed());
  ASSERT_NE(LastCapturedScreen(), nullptr);
  EXPECT_EQ(LastCapturedScreen()->pixels, std::vector<uint8_t>(6, 1));
  EXPECT_EQ(SavingEarlierScreenText(LastCapturedTime()), L"上次截图失败，将保存之前的截图（09:05:07）");
  NoteCaptureFailed();
  EXPECT_EQ(SavingEarlierScreenText(LastCapturedTime()), L"上次截图失败，将保存之前的截图（09:05:07）")
      << "a second failure";

  NoteScreenUnchanged({9, 5, 10});
  EXPECT_FALSE(LastCaptureFailed()) << "the screen shown again";
  NoteCaptureFailed();
  EXPECT_EQ(SavingEarlierScreenText(LastCapturedTime()), L"上次截图失败，将保存之前的截图（09:05:10）");

  KeepCapturedScreen(Picture(2), {23, 59, 59});
  EXPECT_FALSE(LastCaptureFailed()) << "a new screen shown";
  NoteCaptureFailed();
  EXPECT_EQ(LastCapturedScreen()->pixels, std::vector<uint8_t>(6, 2));
  EXPECT_EQ(SavingEarlierScreenText(LastCapturedTime()), L"上次截图失败，将保存之前的截图（23:59:59）");
  KeepCapturedScreen(Picture(3), {0, 0, 0});
  EXPECT_EQ(SavingEarlierScreenText(LastCapturedTime()), L"上次截图失败，将保存之前的截图（00:00:00）");
}

}  // namespace
