#include <cstdlib>
#include <cwchar>
#include <vector>

#include "common/scoped_win.h"
#include "skin/engine/frame_render_win.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/text_snapshot_win.h"
#include "skin/engine/window_props_win.h"
#include "skin/resources/argb_color.h"
#include "skin/resources/gdiplus_objects_win.h"
#include "skin/resources/skin_image_win.h"
#include "skin/resources/skin_theme_win.h"
#include "skin_window_test_support_win.h"
#include "../skin_resources/test_pictures_win.h"

namespace {

using namespace Gdiplus;

constexpr COLORREF kBlue = 0x00FF0000;
constexpr uint32_t kGreenArgb = 0xFF00FF00;
constexpr uint32_t kRedArgb = 0xFFFF0000;

// A background picture of 466 x 300, green but for a red last column, with a
// blue tint; the frame's own pictures are taken away so that the background
// shows on its own.
class BackgroundTest : public SkinWindowTest {
 protected:
  void SetUp() override {
    SkinWindowTest::SetUp();
    saved_ = {skinDrawing.spriteSheet, skinDrawing.faceFill, skinDrawing.framePen};
    skinDrawing.spriteSheet = nullptr;
    skinDrawing.faceFill = nullptr;
    skinDrawing.framePen = nullptr;
    ASSERT_TRUE(backgroundImage->LoadFromBytes(EncodePicture(
        466, 300, PictureFormat::Png, [](int x, int) { return x == 465 ? kRedArgb : kGreenArgb; })));
    skinBackground.backgroundWidth = 466;
    skinBackground.backgroundHeight = 300;
    skinBackground.tintColor = kBlue;
    savedFill_ = skinBackground.backgroundFill;
    skinBackground.backgroundFill = NewSolidFill(ToArgb(kBlue, 255));
  }
  void TearDown() override {
    skinDrawing.spriteSheet = static_cast<GpImage*>(saved_[0]);
    skinDrawing.faceFill = static_cast<GpSolidFill*>(saved_[1]);
    skinDrawing.framePen = static_cast<GpPen*>(saved_[2]);
    DllExports::GdipDeleteBrush(skinBackground.backgroundFill);
    skinBackground.backgroundFill = savedFill_;
    backgroundImage->Release();
    SkinWindowTest::TearDown();
  }
  std::vector<void*> saved_;
  GpSolidFill* savedFill_ = nullptr;
};

// Share of blue in a pixel of blue and green: 0 all green, 255 all blue.
int BlueShare(COLORREF c) { return GetBValue(c) * 255 / std::max(1, GetBValue(c) + GetGValue(c)); }

TEST_F(BackgroundTest, PictureAlignedRightWithBothFades) {
  HWND window = MakeWindow(666, 400);
  AttachLikeTheApplication(window);
  struct Case {
    int x, y, low, high;  // expected range of BlueShare
  } cases[] = {
      {100, 40, 255, 255},  // left of the picture: the tint fill
      {199, 40, 255, 255},
      {200, 40, 245, 255},  // the left fade starts opaque
      {275, 40, 100, 155},  // half way
      {348, 40, 0, 10},     // and ends transparent
      {400, 40, 0, 0},      // the picture itself
      {400, 79, 0, 0},
      {400, 80, 0, 10},     // the bottom fade starts transparent
      {400, 85, 100, 155},
      {400, 89, 215, 255},  // and ends nearly opaque
      {400, 90, 255, 255},  // below banner + 10 the picture is not drawn
  };
  for (const Case& c : cases) {
    const COLORREF pixel = CachePixel(window, c.x, c.y);
    EXPECT_GE(BlueShare(pixel), c.low) << c.x << "," << c.y << " " << std::hex << pixel;
    EXPECT_LE(BlueShare(pixel), c.high) << c.x << "," << c.y << " " << std::hex << pixel;
    EXPECT_EQ(GetRValue(pixel), 0) << c.x << "," << c.y;
  }
  EXPECT_EQ(CachePixel(window, 665, 40), RGB(255, 0, 0)) << "the picture's last column at the right edge";
  EXPECT_EQ(GetRValue(CachePixel(window, 664, 40)), 0);
}

TEST_F(BackgroundTest, NarrowWindowShowsThePicturesRightPartWithoutLeftFade) {
  HWND window = MakeWindow(300, 300);
  AttachLikeTheApplication(window);
  EXPECT_EQ(CachePixel(window, 0, 40), RGB(0, 255, 0));
  EXPECT_EQ(CachePixel(window, 150, 40), RGB(0, 255, 0));
  EXPECT_EQ(CachePixel(window, 299, 40), RGB(255, 0, 0));
}

using FrameRenderTest = SkinWindowTest;

TEST_F(FrameRenderTest, TheSameSizeTwiceDrawsNothing) {
  HWND window = MakeWindow();
  AttachLikeTheApplication(window);
  HDC cache = ReadHandleProp<HDC>(window, prop::kCacheDc);
  SetPixel(cache, 300, 300, RGB(1, 2, 3));
  SetWindowRgn(window, nullptr, FALSE);
  RenderFrame(window, false);
  EXPECT_EQ(GetPixel(cache, 300, 300), RGB(1, 2, 3));
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(window, region), ERROR) << "the region was set again";
  RenderFrame(window, true);
  EXPECT_NE(GetPixel(cache, 300, 300), RGB(1, 2, 3));
  EXPECT_NE(GetWindowRgn(window, region), ERROR);
  RECT box;
  GetRgnBox(region, &box);
  EXPECT_EQ(box.right, 666);
  EXPECT_EQ(box.bottom, 586);
  EXPECT_FALSE(PtInRegion(region, 0, 0)) << "rounded corner";
  EXPECT_TRUE(PtInRegion(region, 5, 5));
  DeleteObject(region);
}

TEST_F(FrameRenderTest, ItemsAreInTheCacheButNotInTheBackCopy) {
  HWND window = MakeWindow();
  AttachLikeTheApplication(window);
  skinEngine->SetStatusText(window, L"状态 status line");
  HDC cache = ReadHandleProp<HDC>(window, prop::kCacheDc);
  HDC back = ReadHandleProp<HDC>(window, prop::kBackDc);
  auto differing = [&](int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) n += GetPixel(cache, x, y) != GetPixel(back, x, y);
    return n;
  };
  EXPECT_GT(differing(666 - 45, 1, 40, 19), 50) << "Close";
  EXPECT_GT(differing(666 - 99, 1, 27, 19), 20) << "Help";
  EXPECT_GT(differing(5, 586 - 25 - 3, 200, 25), 20) << "status text";
  EXPECT_GT(differing(8, 6, 16, 16) + differing(28, 6, 100, 16), 20) << "caption icon and text";
  EXPECT_EQ(differing(200, 200, 100, 100), 0) << "the client panel has no item";
  EXPECT_EQ(differing(200, 30, 50, 20), 0) << "nor the banner between caption and buttons";
}

// The pixels of a rectangle of a DC, row by row.
std::vector<COLORREF> Pixels(HDC dc, int x0, int y0, int w, int h) {
  std::vector<COLORREF> pixels;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) pixels.push_back(GetPixel(dc, x, y));
  return pixels;
}

TEST_F(FrameRenderTest, RepaintItemShowsTheHotRowAndIgnoresBadIndexes) {
  HWND window = MakeWindow(666, 586, WS_OVERLAPPEDWINDOW, true);
  AttachLikeTheApplication(window);
  UpdateWindow(window);
  HDC cache = ReadHandleProp<HDC>(window, prop::kCacheDc);
  auto close = [&] { return Pixels(cache, 666 - 45, 1, 40, 19); };
  const std::vector<COLORREF> normal = close();
  Record(window).items[0].hot = 1;
  for (int index : {0, 5, -1}) RepaintItem(window, index);
  EXPECT_EQ(close(), normal);
  RepaintItem(window, 1);
  const std::vector<COLORREF> hot = close();
  EXPECT_NE(hot, normal);
  Record(window).items[0].hot = 0;
  Record(window).items[0].visible = 0;
  RepaintItem(window, 1);  // a hidden item's area is not restored
  EXPECT_EQ(close(), hot);
  Record(window).items[0].visible = 1;
  RepaintItem(window, 1);
  EXPECT_EQ(close(), normal);
  // and the window shows the cache
  WindowDc shown(window, WindowDc::Whole);
  EXPECT_EQ(Pixels(shown.get(), 666 - 45, 1, 40, 19), normal);
}

TEST_F(FrameRenderTest, PaintCopiesTheCacheToTheWindow) {
  HWND window = MakeWindow(666, 586, WS_OVERLAPPEDWINDOW, true);
  AttachLikeTheApplication(window);
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
  HDC cache = ReadHandleProp<HDC>(window, prop::kCacheDc);
  WindowDc shown(window, WindowDc::Whole);
  int differing = 0;
  for (int y = 3; y < 586; y += 37)  // row 0 has the rounded corners, outside the region
    for (int x = 0; x < 666; x += 41) differing += GetPixel(shown.get(), x, y) != GetPixel(cache, x, y);
  EXPECT_EQ(differing, 0);
}


// The whole cached frame as 32-bit pixels.
std::vector<uint32_t> FramePixels(HWND window) {
  HDC cache = ReadHandleProp<HDC>(window, prop::kCacheDc);
  HBITMAP bitmap = ReadHandleProp<HBITMAP>(window, prop::kCacheBitmap);
  BITMAP info;
  GetObjectW(bitmap, sizeof(info), &info);
  BITMAPINFOHEADER header = {sizeof(header), info.bmWidth, -info.bmHeight, 1, 32, BI_RGB};
  std::vector<uint32_t> pixels(size_t(info.bmWidth) * info.bmHeight);
  GetDIBits(cache, bitmap, 0, info.bmHeight, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
  return pixels;
}

// Text copied in from a kept drawing paints exactly what drawing it afresh
// paints, and a changed text, or changed pixels under it, is drawn anew.
TEST_F(FrameRenderTest, KeptTextDrawingsPaintTheSameAsFreshOnes) {
  HWND window = MakeWindow();
  AttachLikeTheApplication(window);
  struct Step {
    const wchar_t* caption;
    const wchar_t* status;
  } steps[] = {{L"Qelvo 基准", L"状态 status line"},
               {L"Qelvo 基准", L"状态 status line"},  // the same again: from the kept drawings
               {L"Qelvo 基准", L"状态 other line"},
               {L"另一个标题 caption", L"状态 other line"}};
  std::vector<uint32_t> previous;
  for (const Step& step : steps) {
    SetWindowTextW(window, step.caption);
    skinEngine->SetStatusText(window, step.status);
    ClearTextSnapshots();
    RenderFrame(window, true);
    const std::vector<uint32_t> fresh = FramePixels(window);
    RenderFrame(window, true);  // caption and status from the kept drawings
    EXPECT_TRUE(FramePixels(window) == fresh);
    // a hot Close button under nothing, then back: the text stays as drawn
    SkinItem& close = skinnedWindows[FindWindowEntry(window) - 1].items[0];
    close.hot = true;
    RepaintItem(window, 1);
    close.hot = false;
    RepaintItem(window, 1);
    EXPECT_TRUE(FramePixels(window) == fresh);
    if (!previous.empty() && std::wcscmp(step.status, steps[0].status) != 0) {
      EXPECT_FALSE(FramePixels(window) == previous) << "the changed text must show";
    }
    previous = fresh;
  }
  // different pixels under the same text: a new background colour
  const std::vector<uint32_t> before = FramePixels(window);
  RenderFrame(window, true);
  GpSolidFill* saved = skinBackground.backgroundFill;
  skinBackground.backgroundFill = NewSolidFill(ToArgb(0x00336699, 255));
  RenderFrame(window, true);
  const std::vector<uint32_t> kept = FramePixels(window);
  ClearTextSnapshots();
  RenderFrame(window, true);
  EXPECT_TRUE(FramePixels(window) == kept);
  EXPECT_FALSE(kept == before);
  DllExports::GdipDeleteBrush(skinBackground.backgroundFill);
  skinBackground.backgroundFill = saved;
}

}  // namespace
