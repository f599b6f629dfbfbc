// The device side's handlers of the main window's events.
#pragma once

void OnReadInfoClicked();
int OnFeedback(int stepCode, int unused);
void OnRefreshScreenClicked();
void OnSaveScreenshotClicked();
void OnAutoRefreshSelected();

// Whether an automatic-refresh worker is alive.
bool AutoRefreshRunning();
