// The background and face-colour operations: picture and solid colour, the
// tint, failed loads that change nothing, and no leaks over many failures.
#include <gtest/gtest.h>

#include <random>

#include "skin/resources/argb_color.h"
#include "skin_test_environment_win.h"
#include "test_pictures_win.h"

using namespace Gdiplus::DllExports;

namespace {

Gdiplus::ARGB FillColor(Gdiplus::GpSolidFill* fill) {
  Gdiplus::ARGB argb = 0;
  GdipGetSolidFillColor(fill, &argb);
  return argb;
}

std::vector<unsigned char> RandomBytes(size_t size) {
  std::mt19937 random(5);
  std::vector<unsigned char> bytes(size);
  for (unsigned char& b : bytes) b = static_cast<unsigned char>(random());
  return bytes;
}

// Everything a failed load must leave as it was.
struct BackgroundState {
  Gdiplus::GpImage* image;
  HGLOBAL block;
  UINT width, height;
  COLORREF tint;
  int backgroundWidth, backgroundHeight;
  Gdiplus::ARGB fill;
  bool operator==(const BackgroundState& o) const {
    return image == o.image && block == o.block && width == o.width && height == o.height &&
           tint == o.tint && backgroundWidth == o.backgroundWidth &&
           backgroundHeight == o.backgroundHeight && fill == o.fill;
  }
};
BackgroundState CurrentBackground() {
  return {backgroundImage->GetImage(), backgroundImage->MemoryBlock(), backgroundImage->GetWidth(),
          backgroundImage->GetHeight(),   skinBackground.tintColor, skinBackground.backgroundWidth,
          skinBackground.backgroundHeight, FillColor(skinBackground.backgroundFill)};
}

class BackgroundOpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.SetBackgroundColor(kDefaultBackgroundColor);
    engine.redraws = 0;
  }
  CountingEngine engine;
};

// Pictures that no load may take: bytes, and file paths.
class BadInput : public BackgroundOpsTest {
 protected:
  void SetUp() override {
    BackgroundOpsTest::SetUp();
    const std::vector<unsigned char> big = SolidPicture(1024, 768, PictureFormat::Jpeg, 0xFF808080u);
    truncatedJpeg.assign(big.begin(), big.begin() + 400);  // ends inside its headers
    badBytes = {{"truncated JPEG", truncatedJpeg},
                {"PNG of 30000 x 30000", PngDeclaring(30000, 30000)},
                {"random bytes", RandomBytes(64 * 1024)},
                {"no bytes", {}}};
    badPaths = {{"empty file", emptyFile.path()},
                {"a folder", emptyFile.folder()},
                {"10,000 characters", L"C:\\" + std::wstring(10000, L'a') + L".jpg"},
                {"missing file", emptyFile.folder() + L"\\missing.jpg"}};
    ASSERT_EQ(engine.LoadBackgroundFromBytes(SolidPicture(300, 200, PictureFormat::Jpeg, 0xFF2040C0u)), 1);
    engine.redraws = 0;
  }
  void LoadAllOnce() {
    for (auto& c : badBytes) EXPECT_EQ(engine.LoadBackgroundFromBytes(c.second), 0) << c.first;
    for (auto& c : badPaths) EXPECT_EQ(engine.LoadBackgroundFromFile(c.second), 0) << c.first;
  }
  TempFile emptyFile{L"empty.jpg", {}};
  std::vector<unsigned char> truncatedJpeg;
  std::vector<std::pair<const char*, std::vector<unsigned char>>> badBytes;
  std::vector<std::pair<const char*, std::wstring>> badPaths;
};

}  // namespace

TEST_F(BackgroundOpsTest, PictureSetsTintAndSizeAndSolidColourKeepsThem) {
  ASSERT_EQ(engine.LoadBackgroundFromBytes(SolidPicture(300, 200, PictureFormat::Jpeg, 0xFF2040C0u)), 1);
  EXPECT_EQ(engine.redraws, 1);
  EXPECT_EQ(skinBackground.backgroundWidth, 300);
  EXPECT_EQ(skinBackground.backgroundHeight, 200);
  EXPECT_NEAR(GetRValue(skinBackground.tintColor), 0x20, 4);
  EXPECT_NEAR(GetGValue(skinBackground.tintColor), 0x40, 4);
  EXPECT_NEAR(GetBValue(skinBackground.tintColor), 0xC0, 4);
  EXPECT_EQ(FillColor(skinBackground.backgroundFill), ToArgb(skinBackground.tintColor, 255));
  const COLORREF tint = skinBackground.tintColor;

  // a solid colour empties the holder but keeps tint and size; always true, always repaints
  for (int time = 1; time <= 2; ++time) {
    EXPECT_EQ(engine.SetBackgroundColor(0x00123456), 1);
    EXPECT_EQ(engine.redraws, 1 + time);
    EXPECT_EQ(backgroundImage->GetImage(), nullptr);
    EXPECT_EQ(backgroundImage->MemoryBlock(), nullptr);
    EXPECT_EQ(FillColor(skinBackground.backgroundFill), 0xFF563412u);
    EXPECT_EQ(skinBackground.tintColor, tint);
    EXPECT_EQ(skinBackground.backgroundWidth, 300);
    EXPECT_EQ(skinBackground.backgroundHeight, 200);
  }

  // a later picture, here from a file, replaces all three
  TempFile file(L"green.png", SolidPicture(50, 40, PictureFormat::Png, 0xFF00FF00u));
  ASSERT_EQ(engine.LoadBackgroundFromFile(file.path()), 1);
  EXPECT_EQ(engine.redraws, 4);
  EXPECT_EQ(skinBackground.tintColor, RGB(0, 255, 0));
  EXPECT_EQ(skinBackground.backgroundWidth, 50);
  EXPECT_EQ(skinBackground.backgroundHeight, 40);
  EXPECT_EQ(FillColor(skinBackground.backgroundFill), 0xFF00FF00u);
}

TEST_F(BadInput, EachFailsAndChangesNothing) {
  const BackgroundState before = CurrentBackground();
  ASSERT_NE(before.block, nullptr);
  LoadAllOnce();
  EXPECT_TRUE(CurrentBackground() == before);
  EXPECT_EQ(engine.redraws, 0);
}

TEST_F(BadInput, TwoHundredFailuresLeakNothing) {
  LoadAllOnce();  // first use of each decoder
  const size_t heapBefore = HeapBytesInUse();
  for (int round = 0; round < 200 / 8; ++round) LoadAllOnce();
  // a block or image kept per failure would be megabytes: 25 random blocks alone are 1.6 MB.
  // (GDI+ and GlobalAlloc allocate from the process heap; Wine keeps no count of GDI objects.)
  EXPECT_LT(HeapBytesInUse(), heapBefore + 256 * 1024);
}

TEST_F(BackgroundOpsTest, FaceColourRebuildsOnlyOnChange) {
  engine.SetFaceColor(0x00F1EDE2);
  EXPECT_EQ(engine.GetFaceColor(), 0x00F1EDE2u);
  EXPECT_EQ(engine.redraws, 1);
  LOGBRUSH brush = {};
  GetObjectW(skinTheme->faceBrush, sizeof brush, &brush);
  EXPECT_EQ(brush.lbColor, 0x00F1EDE2u);
  EXPECT_EQ(FillColor(skinDrawing.faceFill), 0xFFE2EDF1u);

  const HBRUSH faceBrush = skinTheme->faceBrush;
  Gdiplus::GpSolidFill* const fill = skinDrawing.faceFill;
  engine.SetFaceColor(0x00F1EDE2);
  EXPECT_EQ(engine.redraws, 1);
  EXPECT_EQ(skinTheme->faceBrush, faceBrush);
  EXPECT_EQ(skinDrawing.faceFill, fill);

  // -1 stands for the system's button face colour
  engine.SetFaceColor(COLORREF(-1));
  EXPECT_EQ(engine.GetFaceColor(), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(engine.redraws, 2);
  engine.SetFaceColor(COLORREF(-1));
  EXPECT_EQ(engine.redraws, 2);
}

TEST(SkinTeardown, FreesEngineThemeAndHolderWithItsBlock) {
  const std::vector<unsigned char> jpeg = SolidPicture(300, 200, PictureFormat::Jpeg, 0xFF2040C0u);
  ASSERT_TRUE(backgroundImage->LoadFromBytes(jpeg));
  HGLOBAL block = backgroundImage->MemoryBlock();
  const SkinTheme theme = *skinTheme;

  DestroySkinEngine();
  EXPECT_EQ(skinEngine, nullptr);
  EXPECT_EQ(skinTheme, nullptr);
  DestroyBackgroundImage();
  EXPECT_EQ(backgroundImage, nullptr);
  EXPECT_NE(GlobalSize(block), jpeg.size());  // freed (or reused for something else)

  // the theme's objects outlive the record: the same brushes still paint
  LOGBRUSH brush = {};
  EXPECT_NE(GetObjectW(theme.faceBrush, sizeof brush, &brush), 0);

  // put the skin back for the tests that follow in this process
  CreateSkinEngine();
  *skinTheme = theme;
  CreateBackgroundImage();
}
