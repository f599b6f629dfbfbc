// SkinEngine's background and face-colour operations (slots 0-4, 6, 18, 19):
// switching between a background picture and a solid colour, the tint that
// follows the picture, and the face colour of skinned controls.
#include <windows.h>

#include "skin/engine/skin_engine.h"
#include "skin/resources/argb_color.h"
#include "skin/resources/gdiplus_objects_win.h"
#include "skin/resources/skin_image_win.h"
#include "skin/resources/skin_theme_win.h"

using namespace Gdiplus::DllExports;

namespace {
void DeleteBackgroundFill() {
  if (skinBackground.backgroundFill) GdipDeleteBrush(skinBackground.backgroundFill);
  skinBackground.backgroundFill = nullptr;
}
}  // namespace

SkinEngine::~SkinEngine() {}

void SkinEngine::CopyFrom(const SkinEngine&) {}

int SkinEngine::LoadBackgroundFromBytes(const std::vector<unsigned char>& bytes) {
  if (!backgroundImage->LoadFromBytes(bytes)) return 0;
  ApplyBackgroundTint();
  return 1;
}

int SkinEngine::LoadBackgroundFromFile(const std::wstring& path) {
  if (!backgroundImage->LoadFromFile(path)) return 0;
  ApplyBackgroundTint();
  return 1;
}

void SkinEngine::ApplyBackgroundTint() {
  DeleteBackgroundFill();
  skinBackground.backgroundWidth = int(backgroundImage->GetWidth());
  skinBackground.backgroundHeight = int(backgroundImage->GetHeight());
  skinBackground.tintColor = AverageColor(backgroundImage->GetImage());
  skinBackground.backgroundFill = NewSolidFill(ToArgb(skinBackground.tintColor, 255));
  RedrawAllWindows();
}

int SkinEngine::SetBackgroundColor(COLORREF color) {
  backgroundImage->Release();
  DeleteBackgroundFill();
  skinBackground.backgroundFill = NewSolidFill(ToArgb(color, 255));
  RedrawAllWindows();
  return 1;
}

void SkinEngine::SetFaceColor(COLORREF color) {
  if (color == COLORREF(-1)) color = GetSysColor(COLOR_BTNFACE);
  if (color == skinTheme->faceColor) return;
  skinTheme->faceColor = color;
  if (skinTheme->faceBrush) DeleteObject(skinTheme->faceBrush);
  if (skinDrawing.faceFill) GdipDeleteBrush(skinDrawing.faceFill);
  skinTheme->faceBrush = CreateSolidBrush(color);
  skinDrawing.faceFill = NewSolidFill(ToArgb(color, 255));
  RedrawAllWindows();
}

COLORREF SkinEngine::GetFaceColor() { return skinTheme->faceColor; }
