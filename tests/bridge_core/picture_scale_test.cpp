/*
 * Checks ScalePicture on small made-up pictures whose result can be worked out by hand: a sharp
 * colour border, averaging, solid colours, enlarging and empty sizes. Solid builds the sources and
 * At finds a pixel in the result.
 */
#include "bridge/picture_scale.h"

#include <gtest/gtest.h>

namespace {

BgrImage Solid(int w, int h, uint8_t b, uint8_t g, uint8_t r) {
  BgrImage image;
  image.width = w;
  image.height = h;
  image.pixels.resize(size_t(w) * h * 3);
  for (size_t i = 0; i < image.pixels.size(); i += 3) {
    image.pixels[i] = b;
    image.pixels[i + 1] = g;
    image.pixels[i + 2] = r;
  }
  return image;
}

// Points at the blue byte, with green and red after it; x and y must lie inside the picture.
const uint8_t* At(const BgrImage& image, int x, int y) { return &image.pixels[(size_t(y) * image.width + x) * 3]; }

TEST(ScalePicture, QuadrantsOfAPhoneScreenKeepTheirColoursAndBorders) {
  // 1080 x 2400: red left half, blue right half
  BgrImage screen = Solid(1080, 2400, 0, 0, 255);
  for (int y = 0; y < 2400; ++y)
    for (int x = 540; x < 1080; ++x) screen.pixels[(size_t(y) * 1080 + x) * 3 + 0] = 255, screen.pixels[(size_t(y) * 1080 + x) * 3 + 2] = 0;
  const BgrImage panel = ScalePicture(screen, 260, 412);
  ASSERT_EQ(panel.width, 260);
  ASSERT_EQ(panel.height, 412);
  EXPECT_EQ(At(panel, 10, 200)[2], 255);
  EXPECT_EQ(At(panel, 10, 200)[0], 0);
  EXPECT_EQ(At(panel, 250, 200)[0], 255);
  EXPECT_EQ(At(panel, 129, 0)[2], 255);  // 129 covers source 535.8 .. 540: all red
  // Each panel column covers 1080 / 260, about 4.15 source columns, so column 130 starts exactly
  // at 540, the first blue one.
  EXPECT_EQ(At(panel, 130, 0)[0], 255);
}

TEST(ScalePicture, AveragesWhatItShrinksAndKeepsSolidColoursExact) {
  BgrImage stripes = Solid(4, 1, 0, 0, 0);
  stripes.pixels[3] = stripes.pixels[4] = stripes.pixels[5] = 200;  // pixel 1 grey 200
  const BgrImage two = ScalePicture(stripes, 2, 1);
  // Each result pixel covers two source pixels: (0 + 200) / 2 is 100, and the other pair is black.
  EXPECT_EQ(two.pixels[0], 100);
  EXPECT_EQ(two.pixels[3], 0);
  const BgrImage solid = ScalePicture(Solid(7, 5, 10, 20, 30), 3, 2);
  for (size_t i = 0; i < solid.pixels.size(); i += 3) {
    EXPECT_EQ(solid.pixels[i], 10);
    EXPECT_EQ(solid.pixels[i + 2], 30);
  }
  // An empty source or a zero target width gives an empty picture.
  EXPECT_EQ(ScalePicture(BgrImage(), 10, 10).width, 0);
  EXPECT_EQ(ScalePicture(solid, 0, 10).width, 0);
  EXPECT_EQ(ScalePicture(Solid(2, 2, 1, 2, 3), 5, 3).pixels[0], 1);  // enlarging repeats
}

}  // namespace
