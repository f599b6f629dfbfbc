// A phone's home screen for the demo, drawn in plain C++: a wallpaper gradient
// with soft light spots, a status bar (clock, signal, battery), a large clock
// with the date, four rows of rounded-square app icons with their names, page
// dots, a search bar, a dock band with four icons and the gesture bar. Text is
// drawn from a small built-in 5 x 7 pixel font. The same size always gives the
// same pixels.
#pragma once

#include "screen_png.h"

namespace phone {

// The smallest width or height the home screen is drawn at.
constexpr unsigned kHomeScreenMinSide = 64;

// The parts' places, for a picture of that size (pixel rows, top included,
// bottom excluded): what the tests look at.
struct HomeScreenLayout {
  unsigned statusBarBottom;  // the status bar is rows 0 .. statusBarBottom
  unsigned dockTop, dockBottom;
  unsigned firstIconTop;     // the top of the first row of app icons
};
HomeScreenLayout HomeLayout(unsigned width, unsigned height);

RgbPicture MakeHomeScreen(unsigned width, unsigned height);

}  // namespace phone
