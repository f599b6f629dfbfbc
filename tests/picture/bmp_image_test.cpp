#include "picture/bmp_image.h"

#include <gtest/gtest.h>

TEST(Bmp24, RoundTripsOddWidthsBottomUp) {
  BgrImage image;
  image.width = 3;  // rows padded to 12 bytes
  image.height = 2;
  image.pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
  const std::vector<uint8_t> bytes = EncodeBmp24(image);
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
  eightBit[28] = 8;
  BgrImage out;
  EXPECT_FALSE(DecodeBmp24({}, out));
  EXPECT_FALSE(DecodeBmp24(cut, out));
  EXPECT_FALSE(DecodeBmp24(eightBit, out));
}

// Headers whose sizes wrap 32-bit arithmetic (in the 32-bit build) or claim
// far more pixels than any screen: each is refused, with a few bytes of data.
TEST(Bmp24, RefusesHeadersThatClaimTooMuch) {
  struct Header {
    int32_t width, height;
  };
  const Header headers[] = {
      {65535, 21846},   // rows of 196608 bytes: 4 GiB and a little, 0 + a few after a 32-bit wrap
      {65535, -21846},  // the same, top-down
      {65535, 65535},
      {8000, 4001},     // 32 million pixels and more: refused however it is stored
      {1, 0}, {0, 1}, {-5, 5},
  };
  for (const Header& h : headers) {
    std::vector<uint8_t> bytes(54 + 64, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    auto put32 = [&](size_t at, uint32_t v) {
      for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(v >> (8 * i));
    };
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(h.width));
    put32(22, uint32_t(h.height));
    bytes[26] = 1;
    bytes[28] = 24;
    BgrImage image;
    EXPECT_FALSE(DecodeBmp24(bytes, image)) << h.width << " x " << h.height;
    EXPECT_TRUE(image.pixels.empty()) << h.width << " x " << h.height;
  }
}
