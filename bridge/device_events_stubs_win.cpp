// Handlers of the device side that are not built yet.
#include "bridge/device_events_win.h"

void OnReadInfoClicked() {}
int OnFeedback(int, int) { return 0; }
void OnRefreshScreenClicked() {}
void OnSaveScreenshotClicked() {}
void OnAutoRefreshSelected() {}
