/*
 * Alternates capture and pause on the calling thread until the check answers no.
 */
#include "screen/refresh_loop.h"

void RunRefreshLoop(const std::function<bool()>& keepRunning, const std::function<void()>& capture,
                    const std::function<void()>& pause) {
  for (;;) {
    if (!keepRunning()) return;
    capture();
    if (!keepRunning()) return;
    pause();
  }
}
