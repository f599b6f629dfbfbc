/*
 * Checks that EncodeBmp24 and DecodeBmp24 undo each other for a width whose rows need padding, and
 * that the decoder refuses empty, truncated and non-24-bit input.
 */
#include "bridge/bmp_image.h"

#include <gtest/gtest.h>

TEST(Bmp24, RoundTripsOddWidthsBottomUp) {
  BgrImage image;
  image.width = 3;  // rows padded to 12 bytes
  image.height = 2;
  image.pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
  const std::vector<uint8_t> bytes = EncodeBmp24(image);
  // The headers take 54 bytes and two padded rows take 24, which makes 78.
  ASSERT_EQ(bytes.size(), 54u + 2 * 12);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[28], 24);
  // bottom-up: the file's first row is the picture's last
  EXPECT_EQ(bytes[54], 10);
  BgrImage back;
  ASSERT_TRUE(DecodeBmp24(bytes, back));
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.pixels, image.pixels);
}

TEST(Bmp24, RefusesWhatItCannotRead) {
  BgrImage image;
  image.width = image.height = 2;
  image.pixels.assign(12, 7);
  std::vector<uint8_t> good = EncodeBmp24(image);
  std::vector<uint8_t> cut(good.begin(), good.end() - 1);
  std::vector<uint8_t> eightBit = good;
  // Byte 28 is the low byte of the header's bits-per-pixel field.
  eightBit[28] = 8;
  BgrImage out;
  EXPECT_FALSE(DecodeBmp24({}, out));
  EXPECT_FALSE(DecodeBmp24(cut, out));
  EXPECT_FALSE(DecodeBmp24(eightBit, out));
}
