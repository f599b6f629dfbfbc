#include "picture/picture_scale.h"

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
  EXPECT_EQ(At(panel, 130, 0)[0], 255);
}

// Rows that differ: each panel row is made of the source rows it covers, in
// their order, with the rows' own share.
TEST(ScalePicture, EachRowComesFromTheSourceRowsItCovers) {
  // 3 x 8, row r: blue 30r, green 240 - 30r, red 10r; into 3 x 4 each target
  // row is the mean of rows 2y and 2y + 1
  BgrImage rows = Solid(3, 8, 0, 0, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 3; ++x) {
      uint8_t* p = &rows.pixels[(size_t(y) * 3 + x) * 3];
      p[0] = uint8_t(30 * y), p[1] = uint8_t(240 - 30 * y), p[2] = uint8_t(10 * y);
    }
  const BgrImage four = ScalePicture(rows, 3, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(At(four, x, y)[0], 60 * y + 15) << x << "," << y;
      EXPECT_EQ(At(four, x, y)[1], 225 - 60 * y) << x << "," << y;
      EXPECT_EQ(At(four, x, y)[2], 20 * y + 5) << x << "," << y;
    }

  // a phone's screen in quadrants (red, green / blue, yellow) into the panel:
  // row 1200 of 2400 is the panel's row 206 of 412, column 540 of 1080 its 130 of 260
  BgrImage screen = Solid(1080, 2400, 0, 0, 0);
  for (int y = 0; y < 2400; ++y)
    for (int x = 0; x < 1080; ++x) {
      uint8_t* p = &screen.pixels[(size_t(y) * 1080 + x) * 3];
      const bool right = x >= 540, bottom = y >= 1200;
      p[0] = bottom && !right ? 255 : 0;
      p[1] = right ? 255 : 0;
      p[2] = !bottom && !right ? 255 : bottom && right ? 255 : 0;
    }
  const BgrImage panel = ScalePicture(screen, 260, 412);
  const struct {
    int x, y;
    uint8_t b, g, r;
  } points[] = {
      {10, 10, 0, 0, 255},    {250, 10, 0, 255, 0},    {10, 400, 255, 0, 0},    {250, 400, 0, 255, 255},
      {129, 205, 0, 0, 255},  {130, 205, 0, 255, 0},   {129, 206, 255, 0, 0},   {130, 206, 0, 255, 255},
      {0, 0, 0, 0, 255},      {259, 411, 0, 255, 255},
  };
  for (const auto& p : points) {
    const uint8_t* got = At(panel, p.x, p.y);
    EXPECT_EQ(got[0], p.b) << p.x << "," << p.y;
    EXPECT_EQ(got[1], p.g) << p.x << "," << p.y;
    EXPECT_EQ(got[2], p.r) << p.x << "," << p.y;
  }
}

TEST(ScalePicture, AveragesWhatItShrinksAndKeepsSolidColoursExact) {
  BgrImage stripes = Solid(4, 1, 0, 0, 0);
  stripes.pixels[3] = stripes.pixels[4] = stripes.pixels[5] = 200;  // pixel 1 grey 200
  const BgrImage two = ScalePicture(stripes, 2, 1);
  EXPECT_EQ(two.pixels[0], 100);
  EXPECT_EQ(two.pixels[3], 0);
  const BgrImage solid = ScalePicture(Solid(7, 5, 10, 20, 30), 3, 2);
  for (size_t i = 0; i < solid.pixels.size(); i += 3) {
    EXPECT_EQ(solid.pixels[i], 10);
    EXPECT_EQ(solid.pixels[i + 2], 30);
  }
  EXPECT_EQ(ScalePicture(BgrImage(), 10, 10).width, 0);
  EXPECT_EQ(ScalePicture(solid, 0, 10).width, 0);
  EXPECT_EQ(ScalePicture(Solid(2, 2, 1, 2, 3), 5, 3).pixels[0], 1);  // enlarging repeats
}

}  // namespace
