// The screen picture: captured from the phone, shown in the drawing panel.
#pragma once

// Pulls the phone's screen and shows it in the panel; returns once shown (or
// once the capture has failed silently).
void CaptureScreen();

// Step 10 of the feedback event: draws and keeps the pulled picture (decoded,
// squeezed and converted beforehand, off the window's thread).
void ShowCapturedScreen();

// What the panel says instead of a picture of more than 32 million pixels.
extern const wchar_t kScreenTooLargeText[];
