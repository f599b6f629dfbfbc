// The device side's handlers of the main window's events.
#pragma once

#include <windows.h>

void OnReadInfoClicked();
int OnFeedback(int stepCode, int unused);
void OnRefreshScreenClicked();
void OnSaveScreenshotClicked();
void OnAutoRefreshSelected();

// The window is being destroyed: whatever runs stops (the command's processes
// are ended) and the automatic-refresh worker is stopped and waited for, at
// most a few seconds.
void OnMainWindowClosing();

// Stops the automatic-refresh worker and waits for its end, serving the
// messages it sends meanwhile; false when it had not ended in time.
bool StopAutoRefresh(DWORD timeoutMs);
