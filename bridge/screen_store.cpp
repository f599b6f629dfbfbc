#include "bridge/screen_store.h"

#include <utility>

namespace {
BgrImage lastScreen;
}  // namespace

void KeepCapturedScreen(BgrImage screen) { lastScreen = std::move(screen); }

const BgrImage* LastCapturedScreen() { return lastScreen.width > 0 ? &lastScreen : nullptr; }
