/*
 * Rotates two picture buffers: keeping a new screen moves the previous one into the spare, which
 * the next capture takes to decode into. A failure sets only a flag, so the kept screen and its
 * time still belong together.
 */
#include "screen/screen_store.h"

#include <cwchar>
#include <utility>

namespace {
BgrImage lastScreen;
BgrImage spare;  // the screen kept before lastScreen (only its memory counts)
ClockTime lastTime;
bool lastFailed = false;
}  // namespace

void KeepCapturedScreen(BgrImage screen, ClockTime capturedAt) {
  // Must come first: the next line overwrites lastScreen.
  spare = std::move(lastScreen);
  lastScreen = std::move(screen);
  lastTime = capturedAt;
  lastFailed = false;
}

void NoteScreenUnchanged(ClockTime capturedAt) {
  lastTime = capturedAt;
  lastFailed = false;
}

void NoteCaptureFailed() { lastFailed = true; }

BgrImage TakeSpareScreenBuffer() { return std::move(spare); }

const BgrImage* LastCapturedScreen() { return lastScreen.width > 0 ? &lastScreen : nullptr; }

ClockTime LastCapturedTime() { return lastTime; }

bool LastCaptureFailed() { return lastFailed; }

std::wstring SavingEarlierScreenText(ClockTime t) {
  wchar_t time[16];
  std::swprintf(time, sizeof time / sizeof time[0], L"%02d:%02d:%02d", t.hour, t.minute, t.second);
  return std::wstring(L"上次截图失败，将保存之前的截图（") + time + L"）";
}
