#include "commands/quitting_win.h"

namespace {

HANDLE TheEvent() {
  static HANDLE quitting = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return quitting;
}

}  // namespace

void BeginQuitting() { SetEvent(TheEvent()); }

bool Quitting() { return WaitForSingleObject(TheEvent(), 0) == WAIT_OBJECT_0; }

HANDLE QuittingEvent() { return TheEvent(); }
