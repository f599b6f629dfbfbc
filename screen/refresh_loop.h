// The automatic refresh's loop, apart from its thread and its clock.
#pragma once

#include <functional>

// Captures, pauses and captures again for as long as `keepRunning` says so,
// asking it before each capture and each pause. Its first "no" is final: a
// worker that has decided to end ends, also when the refresh is switched on
// again a moment later (that switch starts a worker of its own).
void RunRefreshLoop(const std::function<bool()>& keepRunning, const std::function<void()>& capture,
                    const std::function<void()>& pause);
