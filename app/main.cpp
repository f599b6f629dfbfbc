// QelvoPhoneInfo: reads identity and version facts from an Android phone
// through the Android Debug Bridge and shows a picture of its screen.
#include <windows.h>

#include "app/bridge_tools_win.h"
#include "app/device_handlers_win.h"
#include "app/main_window_win.h"
#include "app/pending_clicks_win.h"
#include "app/phone_plug_win.h"
#include "app/auto_read_win.h"
#include "app/skin_choice_win.h"
#include "app/skin_setup_win.h"
#include "app/startup_win.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR arguments, int) {
  // started with administrator rights only to write the bridge's files
  if (arguments && lstrcmpW(arguments, kWriteBridgeToolsArgument) == 0) return WriteBridgeToolsAndEnd();
  MainWindowEvents events;
  events.onReadInfoClicked = OnReadInfoClicked;
  events.onSaveScreenshotClicked = OnSaveScreenshotClicked;
  events.onRefreshScreenClicked = OnRefreshScreenClicked;
  events.onAutoRefreshSelected = OnAutoRefreshSelected;
  events.onSkinSelected = OnSkinSelected;
  events.onFeedback = OnFeedback;
  events.onClosing = OnMainWindowClosing;
  events.onPendingClicks = RunPendingClicks;
  events.onPhoneArrived = OnPhoneInterfaceArrived;
  events.onPhoneRemoved = OnPhoneInterfaceRemoved;
  events.onArrivalTimer = OnArrivalTimer;
  SetMainWindowEvents(events);
  WatchForPendingClicks({ReadPhone, OnRefreshScreenClicked});
  if (!StartProgram(instance)) return 1;
  return RunMessageLoop();  // the exit hook runs as the program ends
}
