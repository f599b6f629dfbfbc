// The phone's screen as last captured, at its full resolution (kept by the
// capture, read by saving; both on the user-interface thread).
#pragma once

#include "bridge/bmp_image.h"

void KeepCapturedScreen(BgrImage screen);

// The memory of the screen kept before the last one, for the next capture to
// decode into: a fresh picture of millions of pixels costs thousands of page
// faults. Empty when there is none.
BgrImage TakeSpareScreenBuffer();
// Null while no screen has been captured yet.
const BgrImage* LastCapturedScreen();
