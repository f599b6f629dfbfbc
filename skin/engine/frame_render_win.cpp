#include "skin/engine/frame_render_win.h"

#include <vector>

#include "skin/engine/frame_layout.h"
#include "skin/engine/frame_scale_win.h"
#include "skin/engine/sheet_blend_win.h"
#include "skin/engine/skin_registry_win.h"
#include "skin/engine/text_snapshot_win.h"
#include "skin/engine/window_props_win.h"
#include "skin/resources/argb_color.h"
#include "common/scoped_win.h"
#include "skin/resources/skin_image_win.h"
#include "skin/resources/skin_theme_win.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

// At 100% sprite cells go through GDI: whatever GDI+ drew before must be on
// the DC first. At another scale GDI+ draws them under its transform,
// smoothed, each cell's edge repeated rather than its neighbour's pixels
// drawn in.
void DrawSheetCell(const FrameCanvas& canvas, const Box& dest, int sx, int sy, int sw, int sh) {
  if (canvas.scale.IsBase()) {
    GdipFlush(canvas.graphics, FlushIntentionSync);
    BlendSheetCell(canvas.dc, dest.x, dest.y, dest.width, dest.height, sx, sy, sw, sh);
    return;
  }
  if (!skinDrawing.spriteSheet || dest.width <= 0 || dest.height <= 0) return;
  GpImageAttributes* attributes = nullptr;
  GdipCreateImageAttributes(&attributes);
  if (attributes) GdipSetImageAttributesWrapMode(attributes, WrapModeTileFlipXY, 0, FALSE);
  GdipDrawImageRectRectI(canvas.graphics, skinDrawing.spriteSheet, dest.x, dest.y, dest.width, dest.height, sx, sy, sw,
                         sh, UnitPixel, attributes, nullptr, nullptr);
  if (attributes) GdipDisposeImageAttributes(attributes);
}

void DrawSheetCell(const FrameCanvas& canvas, const Box& dest, const SheetCell& cell) {
  DrawSheetCell(canvas, dest, cell.x, cell.y, cell.width, cell.height);
}

// An icon at its place of the layout, drawn by GDI at the scale's size.
void DrawLayoutIcon(const FrameCanvas& canvas, HICON icon, int x, int y, int size) {
  if (!canvas.scale.IsBase()) GdipFlush(canvas.graphics, FlushIntentionSync);
  const Box box = BoxInPixels({x, y, size, size}, canvas.scale);
  DrawIconEx(canvas.dc, box.x, box.y, icon, box.width, box.height, 0, nullptr, DI_NORMAL);
}

// The gradient runs only along the line between the two points: the left fade's points share a y,
// so it is horizontal, and the bottom fade's share an x. The filled area is as long as that line;
// beyond it WrapModeTile would start the gradient again.
void FillFade(GpGraphics* graphics, const Fade& fade) {
  const GpPoint from = {fade.fromX, fade.fromY};
  const GpPoint to = {fade.toX, fade.toY};
  GdipBrush brush;
  GdipCreateLineBrushI(&from, &to, ToArgb(skinBackground.tintColor, fade.fromAlpha), ToArgb(skinBackground.tintColor, fade.toAlpha),
                       WrapModeTile, brush.out<GpLineGradient>());
  if (brush.get()) {
    GdipFillRectangleI(graphics, brush.get(), fade.area.x, fade.area.y, fade.area.width,
                       fade.area.height);
  }
}

void DrawBackgroundPicture(GpGraphics* graphics, int width, int bannerHeight) {
  GpImage* picture = backgroundImage ? backgroundImage->GetImage() : nullptr;
  if (!picture) return;
  const BackgroundPlacement p =
      PlaceBackground(width, skinBackground.backgroundWidth, skinBackground.backgroundHeight, bannerHeight);
  GdipDrawImageRectRectI(graphics, picture, p.destX, 0, p.width, p.height, p.sourceX, 0, p.width,
                         p.height, UnitPixel, nullptr, nullptr, nullptr);
  if (p.hasLeftFade) FillFade(graphics, p.leftFade);
  FillFade(graphics, p.bottomFade);
}

void DrawStatusStrip(HWND window, const FrameCanvas& canvas, int width, int height, int statusHeight) {
  if (statusHeight <= 0) return;
  DrawSheetCell(canvas, StatusStripBox(width, height, statusHeight), sheet::kStatusStrip);
  const bool sizeBox = ReadIntProp(window, prop::kSizeBox) == 1;
  if (SkinWindow* record = RegisteredRecord(window)) {
    LayoutStatusItem(*record, width, height, statusHeight, sizeBox);
  }
  if (sizeBox && ReadIntProp(window, prop::kMaximize) == 0) {
    DrawSheetCell(canvas, SizeGripBox(width, height), sheet::kSizeGrip);
  }
}

// The panel's outline as four one-pixel bands of the pen's colour: the pixels
// of a one-pixel rectangle outline, without the cost of a widened path over
// the whole panel.
void DrawPanelOutline(GpGraphics* graphics, const Box& r) {
  if (!skinDrawing.framePen) return;
  ARGB color = 0;
  GdipGetPenColor(skinDrawing.framePen, &color);
  GdipBrush brush;
  GdipCreateSolidFill(color, brush.out<GpSolidFill>());
  if (!brush.get()) return;
  // For a box at (2, 80) sized 395 x 197 the top band covers x 2 to 397 at y 80 and the bottom one
  // lies at y 277. The side bands run from y 81 to 276 only, so no corner pixel is painted twice,
  // which would show with a translucent pen.
  GdipFillRectangleI(graphics, brush.get(), r.x, r.y, r.width + 1, 1);
  GdipFillRectangleI(graphics, brush.get(), r.x, r.y + r.height, r.width + 1, 1);
  GdipFillRectangleI(graphics, brush.get(), r.x, r.y + 1, 1, r.height - 1);
  GdipFillRectangleI(graphics, brush.get(), r.x + r.width, r.y + 1, 1, r.height - 1);
}

void DrawClientPanel(const FrameCanvas& canvas, int width, int height, int bannerHeight, int statusHeight) {
  const ClientPanel panel = PlaceClientPanel(width, height, bannerHeight, statusHeight);
  // faceBrush is the GDI twin of the opaque skinDrawing.faceFill: the same pixels, drawn by GDI
  if (skinTheme && skinTheme->faceBrush && skinDrawing.faceFill) {
    GdipFlush(canvas.graphics, FlushIntentionSync);
    const Box fill = BoxInPixels(panel.fill, canvas.scale);
    const RECT r = {fill.x, fill.y, fill.x + fill.width, fill.y + fill.height};
    FillRect(canvas.dc, &r, skinTheme->faceBrush);
  }
  DrawPanelOutline(canvas.graphics, panel.outline);
}

void DrawBorder(const FrameCanvas& canvas, int width, int height) {
  for (const TileCopy& tile : BorderTiles(width, height)) {
    DrawSheetCell(canvas, tile.dest, tile.source.x, tile.source.y, tile.source.width, tile.source.height);
  }
}

void DrawCaption(HWND window, const FrameCanvas& canvas) {
  HICON icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0));
  if (!icon) icon = skinDrawing.programIcon;
  int textX = 8;
  if (icon) {
    DrawLayoutIcon(canvas, icon, 8, 6, 16);
    textX = 28;
  }
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return;
  std::vector<wchar_t> text(length + 1);
  GetWindowTextW(window, text.data(), length + 1);
  if (text[0] == 0) return;
  DrawOutlinedText(canvas.graphics, text.data(), skinDrawing.captionFont, textX, 9, 0, 0, nullptr);
}

// The cache and back DCs, made with the window's first render.
void EnsureCacheDcs(HWND window, HDC windowDc) {
  if (ReadProp(window, prop::kCacheDc)) return;
  HDC cache = CreateCompatibleDC(windowDc);
  HDC back = CreateCompatibleDC(windowDc);
  SetBkMode(cache, TRANSPARENT);
  SetStretchBltMode(cache, HALFTONE);
  // Windows asks for the brush origin to be set after choosing HALFTONE, or brushes may come out
  // misaligned.
  SetBrushOrgEx(cache, 0, 0, nullptr);
  WriteHandleProp(window, prop::kCacheDc, cache);
  WriteHandleProp(window, prop::kBackDc, back);
}

// Selects the replaced bitmaps back and deletes the window's two bitmaps.
void DropCacheBitmaps(HWND window) {
  HBITMAP cacheBitmap = ReadHandleProp<HBITMAP>(window, prop::kCacheBitmap);
  if (!cacheBitmap) return;
  // A bitmap cannot be deleted while it is selected into a DC, so the DC's former one goes back in
  // first.
  SelectObject(ReadHandleProp<HDC>(window, prop::kCacheDc),
               ReadHandleProp<HGDIOBJ>(window, prop::kCacheOldBitmap));
  DeleteObject(cacheBitmap);
  SelectObject(ReadHandleProp<HDC>(window, prop::kBackDc),
               ReadHandleProp<HGDIOBJ>(window, prop::kBackOldBitmap));
  DeleteObject(ReadHandleProp<HBITMAP>(window, prop::kBackBitmap));
  WriteProp(window, prop::kCacheBitmap, 0);
  WriteProp(window, prop::kBackBitmap, 0);
}

// The window's cache bitmaps when they already have this size.
bool CacheBitmapsFit(HWND window, int width, int height) {
  HBITMAP bitmap = ReadHandleProp<HBITMAP>(window, prop::kCacheBitmap);
  BITMAP info;
  // Only the cache bitmap is measured: MakeCacheBitmaps makes the two as a pair of one size.
  return bitmap && ReadProp(window, prop::kBackBitmap) && GetObjectW(bitmap, sizeof(info), &info) &&
         info.bmWidth == width && info.bmHeight == height;
}

// A new pair of bitmaps, unless the pair in place already has the size.
void MakeCacheBitmaps(HWND window, HDC windowDc, int width, int height) {
  if (CacheBitmapsFit(window, width, height)) return;
  DropCacheBitmaps(window);
  // Compatible with the window's DC, not the memory DC: a new memory DC holds a monochrome 1 x 1
  // bitmap, and one compatible with that would have no colour.
  HBITMAP cacheBitmap = CreateCompatibleBitmap(windowDc, width, height);
  HBITMAP backBitmap = CreateCompatibleBitmap(windowDc, width, height);
  HGDIOBJ cacheOld = SelectObject(ReadHandleProp<HDC>(window, prop::kCacheDc), cacheBitmap);
  HGDIOBJ backOld = SelectObject(ReadHandleProp<HDC>(window, prop::kBackDc), backBitmap);
  WriteHandleProp(window, prop::kCacheBitmap, cacheBitmap);
  WriteHandleProp(window, prop::kCacheOldBitmap, cacheOld);
  WriteHandleProp(window, prop::kBackBitmap, backBitmap);
  WriteHandleProp(window, prop::kBackOldBitmap, backOld);
}

// The rounded region, set anew unless the window has the one of this size.
void SetFrameRegion(HWND window, int width, int height) {
  RECT box;
  if (GetWindowRgnBox(window, &box) == COMPLEXREGION && box.left == 0 && box.top == 0 && box.right == width &&
      box.bottom == height) {
    return;
  }
  // CreateRoundRectRgn leaves out the right and bottom edges, hence the + 1. The system owns the
  // region after SetWindowRgn, so it must not be deleted here.
  SetWindowRgn(window, CreateRoundRectRgn(0, 0, width + 1, height + 1, 3, 3), TRUE);
}

}  // namespace

void PrepareCanvas(const FrameCanvas& canvas) {
  if (canvas.scale.IsBase()) return;
  const float factor = static_cast<float>(canvas.scale.dpi) / DisplayScale::kBaseDpi;
  GdipScaleWorldTransform(canvas.graphics, factor, factor, MatrixOrderPrepend);
  GdipSetInterpolationMode(canvas.graphics, InterpolationModeHighQualityBilinear);
  GdipSetPixelOffsetMode(canvas.graphics, PixelOffsetModeHalf);
  GdipSetTextRenderingHint(canvas.graphics, TextRenderingHintAntiAliasGridFit);
}

void RenderFrame(HWND window, bool force) {
  const SIZE pixels = WindowSize(window);
  const DisplayScale scale = FrameScale(window);
  if (!force && pixels.cx == ReadIntProp(window, prop::kWidth) && pixels.cy == ReadIntProp(window, prop::kHeight)) {
    return;
  }
  WriteProp(window, prop::kWidth, pixels.cx);
  WriteProp(window, prop::kHeight, pixels.cy);
  // the parts are placed in the layout's units, at the window's scale
  const SIZE layout = LayoutSize(pixels, scale);
  const int w = layout.cx, h = layout.cy;

  WindowDc windowDc(window);
  EnsureCacheDcs(window, windowDc.get());
  MakeCacheBitmaps(window, windowDc.get(), pixels.cx, pixels.cy);
  HDC cache = ReadHandleProp<HDC>(window, prop::kCacheDc);
  HDC back = ReadHandleProp<HDC>(window, prop::kBackDc);
  const int banner = ReadIntProp(window, prop::kBannerHeight);
  const int status = ReadIntProp(window, prop::kStatusHeight);
  {
    GdipGraphics graphics(cache);
    GpGraphics* g = graphics.get();
    // at 100% the background picture is drawn unscaled: nearest-neighbour
    // sampling keeps its pixels exact, without the cost and the soft edges of
    // smoothing (at another scale the canvas smooths it)
    GdipSetInterpolationMode(g, InterpolationModeNearestNeighbor);
    GdipSetPixelOffsetMode(g, PixelOffsetModeHalf);
    const FrameCanvas canvas{cache, g, scale};
    PrepareCanvas(canvas);
    if (skinBackground.backgroundFill) GdipFillRectangleI(g, skinBackground.backgroundFill, 0, 0, w, h);
    DrawBackgroundPicture(g, w, banner);
    DrawSheetCell(canvas, BannerGlossBox(w), sheet::kBannerGloss);
    DrawStatusStrip(window, canvas, w, h, status);
    DrawClientPanel(canvas, w, h, banner, status);
    DrawBorder(canvas, w, h);
    GdipFlush(g, FlushIntentionSync);
    BitBlt(back, 0, 0, pixels.cx, pixels.cy, cache, 0, 0, SRCCOPY);
    DrawCaption(window, canvas);
    if (SkinWindow* record = RegisteredRecord(window)) {
      LayoutCaptionButtons(*record, w);
      for (const SkinItem& item : record->items) {
        if (item.visible) DrawFrameItem(item, canvas);
      }
    }
  }
  SetFrameRegion(window, pixels.cx, pixels.cy);
}

void DrawFrameItem(const SkinItem& item, const FrameCanvas& canvas) {
  const Box box = {item.x, item.y, item.width, item.height};
  switch (item.kind) {
    case SkinItemKind::CaptionButton:
      DrawSheetCell(canvas, box, CaptionButtonCell(static_cast<int>(item.id), CaptionButtonRow(item.hot, item.pressed)));
      break;
    case SkinItemKind::Tab: {
      const int glowX = TabGlowCellX(item);
      if (glowX >= 0) DrawSheetCell(canvas, box, glowX, sheet::kTabHotGlow.y, item.width, item.height);
      DrawLayoutIcon(canvas, item.icon, item.x + (item.width - 32) / 2, item.y + 2, 32);
      if (!item.text.empty()) {
        DrawOutlinedText(canvas.graphics, item.text, skinDrawing.itemFont, item.x, item.y + item.height - 16,
                         item.width, 16, skinDrawing.centerFormat);
      }
      break;
    }
    case SkinItemKind::Text:
      if (!item.text.empty()) {
        DrawOutlinedText(canvas.graphics, item.text, skinDrawing.itemFont, item.x, item.y, item.width, item.height,
                         skinDrawing.leftFormat);
      }
      break;
  }
}

void DrawOutlinedText(GpGraphics* graphics, const std::wstring& text, GpFont* font, int x, int y,
                      int width, int height, GpStringFormat* format) {
  static const POINT kHalo[] = {{-1, -1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 0}, {1, 1}};
  // the halo reaches one pixel beyond the text, antialiasing one more
  constexpr int kReach = 3;
  const TextDrawing drawing = {text, font, format, x, y, width, height, kReach};
  DrawTextThroughSnapshot(graphics, drawing, [&] {
    const float fw = static_cast<float>(width), fh = static_cast<float>(height);
    // The six shifted copies come first and the text goes on top, or the halo would cover the
    // glyphs.
    for (const POINT& d : kHalo) {
      const RectF r(static_cast<float>(x + d.x), static_cast<float>(y + d.y), fw, fh);
      GdipDrawString(graphics, text.c_str(), -1, font, &r, format, skinDrawing.haloBrush);
    }
    const RectF r(static_cast<float>(x), static_cast<float>(y), fw, fh);
    GdipDrawString(graphics, text.c_str(), -1, font, &r, format, skinDrawing.textBrush);
  });
}

void RepaintItem(HWND window, int index) {
  SkinWindow* record = RegisteredRecord(window);
  if (!record) return;
  SkinItem* item = ItemAt(*record, index);
  if (!item || !item->visible) return;
  HDC cache = ReadHandleProp<HDC>(window, prop::kCacheDc);
  HDC back = ReadHandleProp<HDC>(window, prop::kBackDc);
  if (!cache || !back) return;
  const DisplayScale scale = FrameScale(window);
  const Box px = BoxInPixels({item->x, item->y, item->width, item->height}, scale);
  BitBlt(cache, px.x, px.y, px.width, px.height, back, px.x, px.y, SRCCOPY);
  {
    GdipGraphics graphics(cache);
    const FrameCanvas canvas{cache, graphics.get(), scale};
    PrepareCanvas(canvas);
    // (smoothing may reach a pixel beyond the item: it stays in its box)
    if (!scale.IsBase()) GdipSetClipRectI(canvas.graphics, item->x, item->y, item->width, item->height, CombineModeReplace);
    DrawFrameItem(*item, canvas);
  }
  WindowDc windowDc(window);
  BitBlt(windowDc.get(), px.x, px.y, px.width, px.height, cache, px.x, px.y, SRCCOPY);
}

void ReleaseFrameCache(HWND window) {
  // Bitmaps go first, because taking them out needs the DCs still alive.
  DropCacheBitmaps(window);
  for (const wchar_t* name : {prop::kCacheDc, prop::kBackDc}) {
    if (HDC dc = ReadHandleProp<HDC>(window, name)) DeleteDC(dc);
    WriteProp(window, name, 0);
  }
  // With the remembered size gone, the next RenderFrame draws even without `force`.
  WriteProp(window, prop::kWidth, 0);
  WriteProp(window, prop::kHeight, 0);
}
