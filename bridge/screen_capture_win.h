// The screen picture: captured from the phone, shown in the drawing panel.
#pragma once

// Pulls the phone's screen and shows it in the panel; returns once shown (or
// once the capture has failed silently).
void CaptureScreen();

// Step 10 of the feedback event: converts, draws and keeps the pulled picture.
void ShowCapturedScreen();
