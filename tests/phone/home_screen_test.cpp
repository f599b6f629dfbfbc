// The demo's home screen: a status bar and a dock that stand out from the
// wallpaper, many colours, the same pixels for the same size.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>

#include "home_screen.h"
#include "phone_profile.h"

namespace phone {
namespace {

uint32_t At(const RgbPicture& p, unsigned x, unsigned y) {
  const uint8_t* px = &p.rgb[(size_t(y) * p.width + x) * 3];
  return uint32_t(px[0]) << 16 | px[1] << 8 | px[2];
}
double Brightness(uint32_t c) { return ((c >> 16) + ((c >> 8) & 0xFF) + (c & 0xFF)) / 3.0; }

bool Differs(uint32_t a, uint32_t b, int by) {
  for (int shift : {16, 8, 0})
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > by) return true;
  return false;
}

// Pixels of row y that differ by more than `by` in a channel from those of row
// `other`, where the background alone would be nearly the same.
unsigned RowDifferences(const RgbPicture& p, unsigned y, unsigned other, int by) {
  unsigned n = 0;
  for (unsigned x = 0; x < p.width; ++x) n += Differs(At(p, x, y), At(p, x, other), by);
  return n;
}

TEST(PhoneScreen, HomeScreenHasABarADockIconsAndIsTheSameEveryTime) {
  for (auto size : {std::pair<unsigned, unsigned>{1080, 2400}, {360, 800}}) {
    const unsigned w = size.first, h = size.second;
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    RgbPicture home = MakeHomeScreen(w, h);
    ASSERT_EQ(home.rgb.size(), size_t(w) * h * 3);
    HomeScreenLayout l = HomeLayout(w, h);
    ASSERT_LT(l.statusBarBottom, l.firstIconTop);
    ASSERT_LT(l.firstIconTop, l.dockTop);
    ASSERT_LT(l.dockTop, l.dockBottom);
    ASSERT_LE(l.dockBottom, h);

    // The status bar is a darker band: its left and right ends are darker than
    // the wallpaper just under it.
    unsigned below = l.statusBarBottom + 2;
    for (unsigned x : {2u, w - 3})
      EXPECT_LT(Brightness(At(home, x, 1)) + 10, Brightness(At(home, x, below))) << "status bar at x " << x;
    // Its middle row carries the clock and the battery: many pixels unlike the band's own colour.
    unsigned barMiddle = l.statusBarBottom / 2;
    EXPECT_GT(RowDifferences(home, barMiddle, 1, 60), w / 40) << "no clock or icons in the status bar";

    // The dock is a band lighter than the wallpaper above it over its whole
    // width but its rounded ends (a row above its icons), and holds four icons.
    unsigned bandRow = l.dockTop + (l.dockBottom - l.dockTop) / 12, aboveDock = l.dockTop - 3;
    unsigned lighter = 0;
    for (unsigned x = w / 10; x < w - w / 10; ++x)
      if (Brightness(At(home, x, bandRow)) > Brightness(At(home, x, aboveDock)) + 15) ++lighter;
    EXPECT_EQ(lighter, w - 2 * (w / 10)) << "the dock band does not stand out";
    unsigned dockRow = (l.dockTop + l.dockBottom) / 2;
    std::set<uint32_t> dockIcons;
    for (int i = 0; i < 4; ++i) dockIcons.insert(At(home, w * (2 * i + 1) / 8 - w / 20, dockRow));
    EXPECT_EQ(dockIcons.size(), 4u) << "four icons of their own colours in the dock";

    // The first row of icons: in every column an icon stands out from the
    // wallpaper between the columns, and the four differ from each other.
    unsigned iconRow = l.firstIconTop + (l.dockTop - l.firstIconTop) / 12;
    std::set<uint32_t> rowIcons;
    for (int i = 0; i < 4; ++i) {
      uint32_t icon = At(home, w * (2 * i + 1) / 8 - w / 20, iconRow);
      EXPECT_TRUE(Differs(icon, At(home, w * (i + 1) / 4 - 1, iconRow), 30)) << "icon " << i;
      rowIcons.insert(icon);
    }
    EXPECT_EQ(rowIcons.size(), 4u);

    std::set<uint32_t> colours;
    for (unsigned y = 0; y < h; y += 2)
      for (unsigned x = 0; x < w; x += 2) colours.insert(At(home, x, y));
    EXPECT_GT(colours.size(), 1000u) << "a picture of many colours, not a few flat fills";

    EXPECT_TRUE(MakeHomeScreen(w, h).rgb == home.rgb) << "the same size gives the same pixels";
  }
}

TEST(PhoneScreen, ProfileChoosesTheHomeScreenBySize) {
  struct Case {
    const char* screen;
    bool loads;
  } cases[] = {{"home 540x1200", true}, {"home 10x10", false}, {"home 540", false}, {"home 540x1200x", false}};
  for (const Case& c : cases) {
    std::string error;
    std::string path = ::testing::TempDir() + "home_screen_test.profile";
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_TRUE(f);
    std::fprintf(f, "screen = %s\n", c.screen);
    std::fclose(f);
    PhoneProfile loaded;
    EXPECT_EQ(LoadProfile(path, loaded, error), c.loads) << c.screen << ": " << error;
    if (c.loads) {
      EXPECT_EQ(loaded.screenPng, EncodePng(MakeHomeScreen(540, 1200)));
    }
  }
}

}  // namespace
}  // namespace phone
