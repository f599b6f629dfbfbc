// Handlers of the device side that are not built yet.
#include "bridge/device_events_win.h"
#include "bridge/screen_capture_win.h"

void CaptureScreen() {}
void ShowCapturedScreen() {}
void OnRefreshScreenClicked() {}
void OnSaveScreenshotClicked() {}
void OnAutoRefreshSelected() {}
