#include "bridge/screen_store.h"

#include <utility>

namespace {
BgrImage lastScreen;
BgrImage spare;  // the screen kept before lastScreen (only its memory counts)
}  // namespace

void KeepCapturedScreen(BgrImage screen) {
  spare = std::move(lastScreen);
  lastScreen = std::move(screen);
}

BgrImage TakeSpareScreenBuffer() { return std::move(spare); }

const BgrImage* LastCapturedScreen() { return lastScreen.width > 0 ? &lastScreen : nullptr; }
