#include "skin/engine/frame_scale_win.h"

#include "common/display_scale_win.h"
#include "skin/engine/frame_mouse_win.h"
#include "skin/engine/frame_render_win.h"
#include "skin/engine/skin_registry_win.h"
#include "skin/engine/window_props_win.h"

DisplayScale FrameScale(HWND window) {
  const int dpi = ReadIntProp(window, prop::kFrameDpi);
  return dpi > 0 ? DisplayScale{dpi} : WindowScale(window);
}

void SetFrameDpi(HWND window, int dpi) {
  if (dpi <= 0 || ReadIntProp(window, prop::kFrameDpi) == dpi) return;
  WriteProp(window, prop::kFrameDpi, dpi);
  if (!ReadProp(window, prop::kCacheDc)) return;
  RenderFrame(window, true);
  InvalidateRect(window, nullptr, FALSE);
  LayoutPageWindow(window);
}

SIZE LayoutSize(SIZE pixels, DisplayScale scale) {
  if (scale.IsBase() || scale.dpi <= 0) return pixels;
  auto up = [&](LONG px) { return LONG((static_cast<long long>(px) * DisplayScale::kBaseDpi + scale.dpi - 1) / scale.dpi); };
  return {up(pixels.cx), up(pixels.cy)};
}

SIZE LayoutSize(HWND window) { return LayoutSize(WindowSize(window), FrameScale(window)); }

Box BoxInPixels(const Box& box, DisplayScale scale) {
  const int left = scale.Px(box.x), top = scale.Px(box.y);
  return {left, top, scale.Px(box.x + box.width) - left, scale.Px(box.y + box.height) - top};
}
