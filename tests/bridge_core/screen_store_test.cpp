// The kept screen, and the memory that the next capture decodes into.
#include <gtest/gtest.h>

#include "bridge/screen_store.h"

namespace {

// Two pixels of three bytes, all holding one value, so pictures can be told apart.
BgrImage Picture(uint8_t value) {
  BgrImage image;
  image.width = 2;
  image.height = 1;
  image.pixels.assign(6, value);
  return image;
}

TEST(ScreenStore, TheScreenBeforeTheLastLendsItsMemoryToTheNextCapture) {
  BgrImage first = Picture(1);
  // Noted before the move: a moved vector hands over its buffer, so meeting this address again
  // proves reuse, not a copy.
  const uint8_t* firstMemory = first.pixels.data();
  KeepCapturedScreen(std::move(first));
  // Keeping a second picture turns the first into the spare.
  KeepCapturedScreen(Picture(2));
  ASSERT_NE(LastCapturedScreen(), nullptr);
  EXPECT_EQ(LastCapturedScreen()->pixels, std::vector<uint8_t>(6, 2)) << "the last one is what is saved";
  BgrImage spare = TakeSpareScreenBuffer();
  EXPECT_EQ(spare.pixels.data(), firstMemory);
  EXPECT_TRUE(TakeSpareScreenBuffer().pixels.empty()) << "lent once";
}

}  // namespace
