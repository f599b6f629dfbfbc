#include "skin/engine/old_procs_win.h"

#include <unordered_map>

#include "skin/engine/window_props_win.h"

namespace {

// A window's messages arrive on the thread that made it, so each thread's
// table serves its own windows; a window subclassed from another thread is
// found through its property once.
thread_local std::unordered_map<HWND, WNDPROC> knownOldProcs;

}  // namespace

WNDPROC OldProcOf(HWND window) {
  const auto known = knownOldProcs.find(window);
  if (known != knownOldProcs.end()) return known->second;
  const WNDPROC old = ReadHandleProp<WNDPROC>(window, prop::kWndProc);
  if (old) knownOldProcs.emplace(window, old);
  return old;
}

void RememberOldProc(HWND window, WNDPROC old) {
  WriteHandleProp(window, prop::kWndProc, old);
  knownOldProcs[window] = old;
}

void ForgetOldProc(HWND window) { knownOldProcs.erase(window); }
