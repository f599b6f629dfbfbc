// Clicks that came while the runner was busy (a capture of the automatic
// refresh, a refresh clicked just before): one read and one refresh are kept,
// and served as soon as the runner is free. The button says so meanwhile.
#pragma once

#include <windows.h>

enum class PendingClick { Read, Refresh };

// Keeps the click (a second one of the same button adds nothing) and shows
// the waiting caption on its button.
void KeepClickForLater(PendingClick click);

// The kept clicks, served from the main window's message: the read first,
// which captures too and so also serves a kept refresh (unless it ended
// before its capture: then the refresh runs after it).
void RunPendingClicks();

// What serves the kept clicks: the read (true when it captured the screen,
// so that a kept refresh is served with it) and the refresh.
struct KeptClickHandlers {
  bool (*read)() = nullptr;
  void (*refresh)() = nullptr;
};

// From the start: each time the runner is free, kept clicks are served by
// these handlers.
void WatchForPendingClicks(const KeptClickHandlers& handlers);

extern const wchar_t kReadWaitingText[];     // "等待读取..."
extern const wchar_t kRefreshWaitingText[];  // "等待刷新..."
