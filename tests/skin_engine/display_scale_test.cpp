// A length written for 100% at a display's scale, and back: the rounding that
// every window's layout goes through.
#include <gtest/gtest.h>

#include "common/display_scale.h"

namespace {

TEST(DisplayScale, LengthsAtTheFourScalesAndBack) {
  struct Case {
    int dpi, base, px;
  };
  const Case cases[] = {
      {96, 0, 0},     {96, 666, 666},  {96, -45, -45},  {120, 1, 1},     {120, 2, 3},    {120, 14, 18},
      {120, 586, 733}, {120, -45, -56}, {144, 1, 2},     {144, 3, 5},     {144, 12, 18},  {144, 666, 999},
      {144, -45, -68}, {192, 7, 14},    {192, 586, 1172}, {192, -45, -90}, {168, 666, 1166},
  };
  for (const Case& c : cases) {
    const DisplayScale scale{c.dpi};
    EXPECT_EQ(scale.Px(c.base), c.px) << c.dpi << " " << c.base;
  }
  // back into 100% units within a pixel, for every length of a window
  for (int dpi : {96, 120, 144, 168, 192, 240}) {
    const DisplayScale scale{dpi};
    for (int base = -2000; base <= 2000; ++base) {
      ASSERT_EQ(scale.Base(scale.Px(base)), base) << dpi << " " << base;
      // edges side by side stay side by side: the lengths add up
      ASSERT_LE(scale.Px(base + 1) - scale.Px(base), (dpi + 95) / 96) << dpi << " " << base;
    }
  }
  EXPECT_EQ(DisplayScale{144}.Percent(), 150);
  EXPECT_EQ(DisplayScale{120}.Percent(), 125);
  EXPECT_TRUE(DisplayScale{}.IsBase());
  EXPECT_EQ(DisplayScale{0}.Base(37), 37) << "no scale: no change";
}

}  // namespace
