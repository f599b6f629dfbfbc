// The phone's screen as last captured, at its full resolution (kept by the
// capture, read by saving; both on the user-interface thread), with the time
// it was captured and whether the capture after it failed.
#pragma once

#include <string>

#include "picture/bmp_image.h"

// A time of day on the computer's clock.
struct ClockTime {
  int hour = 0, minute = 0, second = 0;
};

// A capture that showed a new picture.
void KeepCapturedScreen(BgrImage screen, ClockTime capturedAt);
// A capture that found the kept screen unchanged: it is the screen at this time too.
void NoteScreenUnchanged(ClockTime capturedAt);
// A capture that showed no picture (too large, or nothing pulled): the kept
// screen, if any, is an earlier one, perhaps of another phone.
void NoteCaptureFailed();

// The memory of the screen kept before the last one, for the next capture to
// decode into: a fresh picture of millions of pixels costs thousands of page
// faults. Empty when there is none.
BgrImage TakeSpareScreenBuffer();
// Null while no screen has been captured yet.
const BgrImage* LastCapturedScreen();
// When the kept screen was captured.
ClockTime LastCapturedTime();
// Whether the last capture failed (the kept screen is from a capture before it).
bool LastCaptureFailed();

// What saving says before it writes the kept screen after a failed capture:
// "上次截图失败，将保存之前的截图（HH:MM:SS）".
std::wstring SavingEarlierScreenText(ClockTime capturedAt);
