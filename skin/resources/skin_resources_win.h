// What the application's start-up and exit hook call to make and release the
// skin's records. Start-up, in this order: CreateSkinEngine, CreateBackgroundImage
// (then the registry of skinned windows), InitSkinResources. Exit, in this
// order: DestroySkinEngine, DestroyBackgroundImage (then the registry).
#pragma once

#include "skin/engine/skin_engine.h"
#include "skin/resources/skin_image_win.h"
#include "skin/resources/skin_theme_win.h"

// Makes skinEngine and the zero-filled skinTheme record.
void CreateSkinEngine();
// Destroys and frees skinEngine and frees skinTheme. The theme's GDI objects,
// the GDI+ objects (skinDrawing) and the background's fill are left to the end
// of the process.
void DestroySkinEngine();
