#include "skin/engine/text_snapshot_win.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "common/scoped_win.h"
#include "common/top_down_dib_win.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

// A 32-bit top-down DIB section with a memory DC of its own.
class PixelBox {
 public:
  PixelBox(int width, int height)
      : width_(width), height_(height), bitmap_(TopDownDibSection32(width, height, &bits_)), dc_(nullptr),
        selected_(dc_.get(), bitmap_.get()) {}
  PixelBox(const PixelBox&) = delete;
  PixelBox& operator=(const PixelBox&) = delete;

  bool ok() const { return bitmap_.get() && dc_.get(); }
  // Copies the area at (x, y) of `source` in.
  void Take(HDC source, int x, int y) {
    BitBlt(dc_.get(), 0, 0, width_, height_, source, x, y, SRCCOPY);
    GdiFlush();
  }
  void PutInto(HDC target, int x, int y) const {
    BitBlt(target, x, y, width_, height_, dc_.get(), 0, 0, SRCCOPY);
  }
  bool SamePixels(const PixelBox& other) const {
    return width_ == other.width_ && height_ == other.height_ &&
           std::memcmp(bits_, other.bits_, size_t(width_) * height_ * 4) == 0;
  }

 private:
  int width_, height_;
  void* bits_ = nullptr;
  GdiObject bitmap_;
  MemoryDc dc_;
  SelectedObject selected_;  // (declared last: unselected before the DC goes)
};

// Everything besides the pixels that the drawn result depends on.
struct Key {
  TextDrawing drawing;
  PixelOffsetMode pixelOffset;
  TextRenderingHint hint;
  CompositingMode compositing;
  RECT box;
  bool operator==(const Key& o) const {
    return drawing.text == o.drawing.text && drawing.font == o.drawing.font && drawing.format == o.drawing.format &&
           drawing.x == o.drawing.x && drawing.y == o.drawing.y && drawing.width == o.drawing.width &&
           drawing.height == o.drawing.height && drawing.reach == o.drawing.reach &&
           pixelOffset == o.pixelOffset && hint == o.hint && compositing == o.compositing && EqualRect(&box, &o.box);
  }
};

struct Snapshot {
  Key key;
  std::unique_ptr<PixelBox> before, after;
};

// A window has a caption and a few items: a handful of kept drawings is plenty.
constexpr size_t kKept = 16;
std::vector<Snapshot> snapshots;  // most recently used first

// The pixels that the drawing may touch, cut to the bitmap behind `dc`.
bool DrawingBox(HDC dc, GpGraphics* graphics, const TextDrawing& d, RECT& box) {
  BITMAP target;
  HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
  if (!bitmap || !GetObjectW(bitmap, sizeof(target), &target)) return false;
  RectF area(float(d.x), float(d.y), float(d.width), float(d.height));
  if (d.width <= 0 || d.height <= 0) {
    // unbounded: the box that the text itself takes
    const RectF layout(float(d.x), float(d.y), 0.0f, 0.0f);
    if (GdipMeasureString(graphics, d.text.c_str(), -1, d.font, &layout, d.format, &area, nullptr, nullptr) != Ok)
      return false;
  }
  const RECT wanted = {LONG(area.X) - 1 - d.reach, LONG(area.Y) - 1 - d.reach,
                       LONG(area.X + area.Width) + 2 + d.reach, LONG(area.Y + area.Height) + 2 + d.reach};
  const RECT whole = {0, 0, target.bmWidth, target.bmHeight};
  return IntersectRect(&box, &wanted, &whole) != FALSE;
}

}  // namespace

void DrawTextThroughSnapshot(GpGraphics* graphics, const TextDrawing& drawing, const std::function<void()>& draw) {
  Key key{drawing, PixelOffsetModeDefault, TextRenderingHintSystemDefault, CompositingModeSourceOver, {}};
  GdipGetPixelOffsetMode(graphics, &key.pixelOffset);
  GdipGetTextRenderingHint(graphics, &key.hint);
  GdipGetCompositingMode(graphics, &key.compositing);
  BOOL clipped = FALSE;
  GdipIsClipEmpty(graphics, &clipped);
  GpRegion* clip = nullptr;
  BOOL infinite = FALSE;
  if (GdipCreateRegion(&clip) == Ok) {
    GdipGetClip(graphics, clip);
    GdipIsInfiniteRegion(clip, graphics, &infinite);
    GdipDeleteRegion(clip);
  }
  HDC dc = nullptr;
  // only a plain graphics over a device context: no clip, no transform
  GpMatrix* transform = nullptr;
  BOOL identity = FALSE;
  if (GdipCreateMatrix(&transform) == Ok) {
    GdipGetWorldTransform(graphics, transform);
    GdipIsMatrixIdentity(transform, &identity);
    GdipDeleteMatrix(transform);
  }
  if (clipped || !infinite || !identity || GdipGetDC(graphics, &dc) != Ok) {
    draw();
    return;
  }
  RECT box;
  if (!DrawingBox(dc, graphics, drawing, box)) {
    GdipReleaseDC(graphics, dc);
    draw();
    return;
  }
  key.box = box;
  const int width = box.right - box.left, height = box.bottom - box.top;
  auto before = std::make_unique<PixelBox>(width, height);
  if (!before->ok()) {
    GdipReleaseDC(graphics, dc);
    draw();
    return;
  }
  before->Take(dc, box.left, box.top);
  const auto found = std::find_if(snapshots.begin(), snapshots.end(), [&](const Snapshot& s) { return s.key == key; });
  if (found != snapshots.end() && found->before->SamePixels(*before)) {
    found->after->PutInto(dc, box.left, box.top);
    GdipReleaseDC(graphics, dc);
    std::rotate(snapshots.begin(), found, found + 1);
    return;
  }
  GdipReleaseDC(graphics, dc);
  draw();
  GdipFlush(graphics, FlushIntentionSync);
  auto after = std::make_unique<PixelBox>(width, height);
  if (!after->ok() || GdipGetDC(graphics, &dc) != Ok) return;
  after->Take(dc, box.left, box.top);
  GdipReleaseDC(graphics, dc);
  if (found != snapshots.end()) snapshots.erase(found);
  if (snapshots.size() >= kKept) snapshots.pop_back();
  snapshots.insert(snapshots.begin(), Snapshot{key, std::move(before), std::move(after)});
}

void ClearTextSnapshots() { snapshots.clear(); }
