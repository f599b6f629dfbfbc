// Every skin test program starts the skin as the application does: engine,
// theme record, image holder, then the drawing resources.
#pragma once

#include "skin/resources/skin_resources_win.h"

// An engine that counts its repaints instead of walking the registry.
class CountingEngine : public SkinEngine {
 public:
  void RedrawAllWindows() override { ++redraws; }
  int redraws = 0;
};
