// The capture chain: pulling the phone's screen into the temporary folder and
// preparing the picture for the panel, off the window's thread.
#pragma once

#include <windows.h>

#include <string>

#include "picture/bmp_image.h"
#include "picture/jpeg_converter.h"

// The pulled picture, decoded and squeezed to the panel.
struct PreparedScreen {
  bool unchanged = false;  // the same bytes as the picture shown: nothing to do
  bool decoded = false;
  bool tooLarge = false;   // more than kMaxPicturePixels, a larger file than such a picture
                           // can be, or more memory than there is: not decoded
  BgrImage screen;  // full resolution, kept for saving
  BgrImage panel;   // squeezed to the panel by averaging
};

// Runs the capture line for `phone` (a serial; empty: the only phone there).
// Its completion (kCaptureStepCode, sent to
// feedbackLabel) comes once the pulled picture has been decoded and squeezed
// to panelSize on a thread of its own. False when the runner refused, or when
// the program quit during the pull (no completion then).
bool PullScreen(const std::wstring& phone, HWND outputBox, HWND feedbackLabel, SIZE panelSize);

// The completion's picture, handed over once (prepared here when a completion
// came without its pull).
PreparedScreen TakePreparedScreen(SIZE panelSize);

// A phone's screen for a report of its own, apart from the panel's
// capture (nothing shown, nothing kept): the same capture line into a file of
// its own, checked off the window's thread as the panel's picture is decoded,
// and removed; `screen` keeps the file's bytes. `stepCode` is the
// completion's, for a step that fills no field. False when the runner
// refused, the program is closing, or no picture came (too large ones
// included).
bool CapturePhoneScreen(const std::wstring& phone, HWND outputBox, HWND feedbackLabel, int stepCode,
                        CheckedPng& screen);

// How many pulled screens were decoded so far (a screen that did not change is
// not; for the scenarios' driver).
unsigned DecodedScreens();

// After the completion has shown the picture: writes the converted JPEG of a
// newly decoded screen and removes the capture's temporary files. The JPEG is
// encoded off the window's thread.
void FinishCapture();
