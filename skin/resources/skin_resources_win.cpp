/*
 * Creates and frees the two heap records together, leaving both pointers null after destruction.
 */
#include "skin/resources/skin_resources_win.h"

SkinEngine* skinEngine = nullptr;

void CreateSkinEngine() {
  skinEngine = new SkinEngine();
  skinTheme = new SkinTheme();
}

void DestroySkinEngine() {
  delete skinEngine;
  skinEngine = nullptr;
  delete skinTheme;
  skinTheme = nullptr;
}
