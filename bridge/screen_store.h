// The phone's screen as last captured, at its full resolution (kept by the
// capture, read by saving; both on the user-interface thread).
#pragma once

#include "bridge/bmp_image.h"

void KeepCapturedScreen(BgrImage screen);
// Null while no screen has been captured yet.
const BgrImage* LastCapturedScreen();
