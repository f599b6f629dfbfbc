// The theme built at start-up, the built-in pictures and the decoding routines.
#include <gtest/gtest.h>

#include <vector>

#include "common/scoped_win.h"
#include "data/builtin_data.h"
#include "skin/resources/ansi_text_win.h"
#include "skin/resources/argb_color.h"
#include "skin/resources/gdiplus_objects_win.h"
#include "skin/resources/picture_bytes_win.h"
#include "skin/resources/sprite_sheet.h"
#include "skin_test_environment_win.h"
#include "test_pictures_win.h"

using namespace Gdiplus::DllExports;

namespace {

// The background right after start-up, before any test changes it.
Gdiplus::ARGB startingFill = 0;
// Borrowed from the holder, which keeps ownership; it is only compared with null, so it must not
// be drawn or disposed through this pointer.
Gdiplus::GpImage* startingPicture = nullptr;

// Google Test runs this once before the first test. The registration below happens during static
// initialisation, and the framework takes ownership of the object and deletes it.
class SkinEnvironment : public ::testing::Environment {
 public:
  // The order counts: engine and image holder exist before the resources are initialised, and the
  // starting fill and picture are read last, once there is something to read.
  void SetUp() override {
    CreateSkinEngine();
    CreateBackgroundImage();
    // A fatal failure here keeps the tests from running at all, so they need not each ask whether
    // the start-up worked.
    ASSERT_TRUE(InitSkinResources());
    GdipGetSolidFillColor(skinBackground.backgroundFill, &startingFill);
    startingPicture = backgroundImage->GetImage();
  }
};
::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new SkinEnvironment);

// If GDI+ can't read the fill, the result stays 0, fully transparent black, which differs from
// each colour expected in this file.
Gdiplus::ARGB FillColor(Gdiplus::GpSolidFill* fill) {
  Gdiplus::ARGB argb = 0;
  GdipGetSolidFillColor(fill, &argb);
  return argb;
}

// GetObjectW copies the brush's description into the zeroed record, so a brush that can't be read
// shows up as black.
COLORREF BrushColor(HBRUSH brush) {
  LOGBRUSH info = {};
  GetObjectW(brush, sizeof info, &info);
  return info.lbColor;
}

// Takes a plain HGDIOBJ so that the result of GetCurrentObject can be passed without a cast. A
// handle that is no bitmap leaves the size at 0 x 0.
SIZE BitmapSize(HGDIOBJ bitmap) {
  BITMAP info = {};
  GetObjectW(bitmap, sizeof info, &info);
  return {info.bmWidth, info.bmHeight};
}

// A hand-made ICO like the tab icon: one 32 x 32 32-bit image with its mask,
// 4,264 bytes of image data at offset 22.
std::vector<unsigned char> TabLikeIco() {
  std::vector<unsigned char> ico = {0, 0, 1, 0, 1, 0, 32, 32, 0, 0, 1, 0, 32, 0};
  // Header, colour rows and mask: 40 + 4,096 + 128 = 4,264. The mask has one bit per pixel, so a
  // row of 32 takes 4 bytes.
  const uint32_t imageSize = 40 + 32 * 32 * 4 + 32 * 4;
  // Completes the 16-byte directory entry with size and offset, low byte first. The offset 22 is
  // the 6-byte file header plus this one entry, so the image must be appended next with nothing
  // between.
  for (uint32_t v : {imageSize, 22u})
    for (int s = 0; s < 32; s += 8) ico.push_back((v >> s) & 0xFF);
  BITMAPINFOHEADER header = {};
  header.biSize = 40;
  header.biWidth = 32;
  header.biHeight = 64;  // colour rows and mask rows
  header.biPlanes = 1;
  header.biBitCount = 32;
  // The structure's layout in memory is the layout in the file, so its 40 bytes are copied as they
  // are.
  const unsigned char* h = reinterpret_cast<const unsigned char*>(&header);
  ico.insert(ico.end(), h, h + 40);
  // Opaque white in all 1,024 pixels; with the zero mask bits after it, no pixel is masked out.
  for (int i = 0; i < 32 * 32; ++i) ico.insert(ico.end(), {0xFF, 0xFF, 0xFF, 0xFF});
  ico.insert(ico.end(), 32 * 4, 0);
  return ico;
}

// An icon has no size of its own to ask for, so the size of its colour bitmap is taken; a handle
// that can't be read gives 0 x 0.
SIZE IconSize(HICON icon) {
  ICONINFO info = {};
  if (!GetIconInfo(icon, &info)) return {0, 0};
  // GetIconInfo makes new bitmaps that the caller must delete, so both are handed to owners at
  // once. The measuring in the return statement is done before those owners end.
  GdiObject color(info.hbmColor), mask(info.hbmMask);
  return BitmapSize(info.hbmColor);
}

}  // namespace

// Compares the objects made once at start-up with their expected values. Theme colours are
// COLORREFs with red lowest, while the drawing fills and the pen are ARGB with alpha on top, so
// the constants of the two groups can't be compared by eye.
TEST(InitSkinResources, BuildsTheThemeAndTheStartingBackground) {
  ASSERT_NE(skinTheme, nullptr);
  EXPECT_EQ(skinTheme->faceColor, GetSysColor(COLOR_BTNFACE));
  // One face colour exists twice, as a GDI brush and as a GDI+ fill; both must agree with the
  // record, or parts painted by the two libraries would differ.
  EXPECT_EQ(BrushColor(skinTheme->faceBrush), skinTheme->faceColor);
  EXPECT_EQ(FillColor(skinDrawing.faceFill), ToArgb(skinTheme->faceColor, 255));
  EXPECT_EQ(BrushColor(skinTheme->whiteBrush), 0x00FFFFFFu);
  // Read from the low byte up: red 4E, green A0, blue D1.
  EXPECT_EQ(BrushColor(skinTheme->blueBrush), 0x00D1A04Eu);
  EXPECT_EQ(BrushColor(skinTheme->paleBlueBrush), 0x00FFE485u);
  EXPECT_EQ(skinTheme->fixedFont, GetStockObject(OEM_FIXED_FONT));
  ASSERT_NE(skinTheme->memoryDc, nullptr);

  EXPECT_NE(skinDrawing.gdiplusToken, 0u);
  EXPECT_EQ(skinDrawing.appInstance, GetModuleHandleW(nullptr));
  EXPECT_NE(skinDrawing.programIcon, nullptr);  // this program has no icon: the shell's icon for .exe files
  // Black at alpha 0x5A = 90, so the halo darkens what lies beneath it without covering it.
  EXPECT_EQ(FillColor(skinDrawing.haloBrush), 0x5A000000u);
  EXPECT_EQ(FillColor(skinDrawing.textBrush), 0xFFFFFFFFu);
  Gdiplus::ARGB penColor = 0;
  float penWidth = 0;
  GdipGetPenColor(skinDrawing.framePen, &penColor);
  GdipGetPenWidth(skinDrawing.framePen, &penWidth);
  EXPECT_EQ(penColor, 0x96000000u);
  EXPECT_EQ(penWidth, 1.0f);
  ASSERT_NE(skinDrawing.captionFont, nullptr);
  ASSERT_NE(skinDrawing.itemFont, nullptr);
  // Starts at -1, which is no font style; 0 would mean regular and could hide a failed read behind
  // a believable value.
  INT style = -1;
  float size = 0;
  GdipGetFontStyle(skinDrawing.captionFont, &style);
  GdipGetFontSize(skinDrawing.captionFont, &size);
  EXPECT_EQ(style, Gdiplus::FontStyleBold);
  EXPECT_EQ(size, 12.0f);
  GdipGetFontSize(skinDrawing.itemFont, &size);
  EXPECT_EQ(size, 12.0f);  // its style reads back as the realised face's weight, not checked
  Gdiplus::StringAlignment align, lineAlign;
  GdipGetStringFormatAlign(skinDrawing.centerFormat, &align);
  GdipGetStringFormatLineAlign(skinDrawing.centerFormat, &lineAlign);
  EXPECT_EQ(align, Gdiplus::StringAlignmentCenter);
  EXPECT_EQ(lineAlign, Gdiplus::StringAlignmentCenter);
  GdipGetStringFormatAlign(skinDrawing.leftFormat, &align);
  GdipGetStringFormatLineAlign(skinDrawing.leftFormat, &lineAlign);
  // Near is the left edge for left-to-right text. The two formats differ only in this horizontal
  // setting; both centre the line vertically.
  EXPECT_EQ(align, Gdiplus::StringAlignmentNear);
  EXPECT_EQ(lineAlign, Gdiplus::StringAlignmentCenter);

  // the background starts as the solid colour 0x00D2B30E, no picture
  EXPECT_EQ(startingFill, 0xFF0EB3D2u);
  // The values saved by the environment are used here, not the present ones, so the check still
  // holds after a test has changed the background.
  EXPECT_EQ(startingPicture, nullptr);
}

// Each picture is checked only if its bytes were built in; a build without them passes here, while
// the tests further down that need the pictures fail with a message.
TEST(InitSkinResources, DecodesTheBuiltInPictures) {
  if (builtin::SpriteSheet().size) {
    ASSERT_NE(skinDrawing.spriteSheet, nullptr);
    UINT width = 0, height = 0;
    GdipGetImageWidth(skinDrawing.spriteSheet, &width);
    GdipGetImageHeight(skinDrawing.spriteSheet, &height);
    EXPECT_EQ(width, 205u);
    EXPECT_EQ(height, 260u);
  }
  if (builtin::TabIcon().size) {
    ASSERT_NE(skinDrawing.defaultTabIcon, nullptr);
    // The handle belongs to the skin, so it is measured but not destroyed.
    const SIZE size = IconSize(skinDrawing.defaultTabIcon);
    EXPECT_EQ(size.cx, 32);
    EXPECT_EQ(size.cy, 32);
  }
  if (builtin::ControlStrip().size) {
    // The strip is reached through the DC it is selected into. A fresh memory DC holds a 1 x 1
    // bitmap, so finding 160 x 55 also proves that the selection took place.
    const SIZE size = BitmapSize(GetCurrentObject(skinTheme->memoryDc, OBJ_BITMAP));
    EXPECT_EQ(size.cx, 160);
    EXPECT_EQ(size.cy, 55);
  }
}

// The makers report failure as a null pointer, and what they do return belongs to the caller, who
// has to delete the fill and dispose the image.
TEST(SmallMakers, FontsFillsAndPicturesOrZero) {
  // An unknown family must give no font at all, not some substitute face.
  EXPECT_EQ(NewFont(L"No Such Family Anywhere", 12.0f, 0, 2), nullptr);
  // The half-transparent alpha 0x80 shows that the colour is taken as ARGB and passed on whole.
  Gdiplus::GpSolidFill* fill = NewSolidFill(0x80112233u);
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(FillColor(fill), 0x80112233u);
  GdipDeleteBrush(fill);

  const std::vector<unsigned char> jpeg = SolidPicture(300, 200, PictureFormat::Jpeg, 0xFF808080u);
  UINT width = 0, height = 0;
  Gdiplus::GpImage* image = LoadImageFromBytes(jpeg.data(), jpeg.size(), &width, &height);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(width, 300u);
  EXPECT_EQ(height, 200u);
  GdipDisposeImage(image);
  const std::vector<unsigned char> noPicture(100, 7);
  // The size outputs can be left out: the height is missing here, and both are in the next call.
  EXPECT_EQ(LoadImageFromBytes(noPicture.data(), noPicture.size(), &width), nullptr);
  EXPECT_EQ(LoadImageFromBytes(nullptr, 0), nullptr);
}

TEST(ToWide, ConvertsTextOfTheAnsiCodePage) {
  // a path as an ANSI program writes it, in this system's code page (é is in
  // the Western and in the Chinese code pages alike)
  const std::wstring path = L"C:\\pictures\\sky \u00e9t\u00e9.jpg";
  // Windows sets this flag when a character had no equivalent and a default character was written
  // in its place.
  BOOL lost = FALSE;
  char ansi[64] = {};
  // The length -1 includes the closing zero, so the buffer is a complete C string for ToWide.
  ASSERT_GT(WideCharToMultiByte(CP_ACP, 0, path.c_str(), -1, ansi, sizeof ansi, nullptr, &lost), 0);
  // A replaced letter could not be turned back into the original path, so the comparison below
  // would say nothing about ToWide.
  ASSERT_FALSE(lost) << "code page " << GetACP() << " has no \u00e9";
  EXPECT_EQ(ToWide(ansi), path);
  EXPECT_EQ(ToWide("C:\\a.jpg"), L"C:\\a.jpg");
  EXPECT_EQ(ToWide(""), L"");
}

// Runs the directory check and the making of the icon together, first on the hand-made file, then
// on the built-in one.
TEST(IconFromIcoBytes, GivesTheIconOrZeroWhenTheDataFallShort) {
  const std::vector<unsigned char> ico = TabLikeIco();
  // 22 + 4,264 = 4,286. The image ends exactly with the file, which is what makes one byte less a
  // real failure case below.
  ASSERT_EQ(ico.size(), 4286u);
  int width = 0, height = 0;
  HICON icon = IconFromIcoBytes(ico.data(), ico.size(), 0, &width, &height);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(width, 32);
  EXPECT_EQ(height, 32);
  EXPECT_EQ(IconSize(icon).cx, 32);
  // The icon is the caller's to destroy, and it has to go before the variable is used again for
  // the built-in icon.
  DestroyIcon(icon);

  // The directory itself is complete here but promises 4,264 bytes that the given length does not
  // cover.
  EXPECT_EQ(IconFromIcoBytes(ico.data(), 22, 0), nullptr);               // directory only
  EXPECT_EQ(IconFromIcoBytes(ico.data(), ico.size() - 1, 0), nullptr);   // image runs past the end
  EXPECT_EQ(IconFromIcoBytes(ico.data(), ico.size(), 1), nullptr);       // no second entry

  const BuiltinFile tab = builtin::TabIcon();
  // Without this check an empty entry would show up only as a missing icon, with no hint of the
  // cause.
  ASSERT_NE(tab.size, 0u) << "built without the tab icon";
  icon = IconFromIcoBytes(tab.data, tab.size, 0, &width, &height);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(width, 32);
  EXPECT_EQ(height, 32);
  DestroyIcon(icon);
}

TEST(BitmapFromBmpBytes, MakesAScreenBitmapOfBottomUpRows) {
  // 2 x 2, 24-bit, bottom-up: the first stored row is the lower one
  std::vector<unsigned char> bmp(54 + 8 * 2, 0);
  // The fields are small enough for one byte each, with the higher bytes left at zero: pixel
  // offset 54, header size 40, 2 x 2 pixels, 1 plane, 24 bits. The positive height is what makes
  // the rows bottom-up.
  bmp[0] = 'B';
  bmp[1] = 'M';
  bmp[10] = 54;
  bmp[14] = 40;
  bmp[18] = 2;
  bmp[22] = 2;
  bmp[26] = 1;
  bmp[28] = 24;
  // Pixels are stored as blue, green, red, so 0, 0, 255 is red. A row has 6 bytes of colour and 2
  // of padding.
  const unsigned char rows[] = {0, 0, 255, 0, 255, 0, 0, 0,  // lower row: red, green
                                255, 0, 0, 255, 0, 255, 0, 0};  // upper row: blue, magenta
  std::copy(rows, rows + sizeof rows, bmp.begin() + 54);
  HBITMAP bitmap = BitmapFromBmpBytes(bmp.data(), bmp.size());
  ASSERT_NE(bitmap, nullptr);
  // Declared before the DCs and the selection so that it ends after them: GDI does not delete a
  // bitmap that is still selected into a DC.
  GdiObject owner(bitmap);
  ScreenDc screen;
  MemoryDc dc(screen.get());
  SelectedObject selected(dc.get(), bitmap);
  // Row 1 is the lower one on screen although it was stored first. Four different colours would
  // reveal swapped rows, swapped columns or swapped red and blue.
  EXPECT_EQ(GetPixel(dc.get(), 0, 1), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc.get(), 1, 1), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(dc.get(), 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc.get(), 1, 0), RGB(255, 0, 255));

  // One byte less cuts into the padding of the last row, and that is refused too; padding counts
  // as part of the data.
  EXPECT_EQ(BitmapFromBmpBytes(bmp.data(), bmp.size() - 1), nullptr);
  EXPECT_EQ(BitmapFromBmpBytes(bmp.data(), 0), nullptr);
}

// Magenta is the background between the cells. Four push buttons of 40 columns fill rows 0 to 22;
// below, from rows 25 and 40, come eight check boxes and eight radio buttons of 15 columns each.
TEST(ControlStrip, IsMagentaWhereNoPictureIs) {
  ASSERT_NE(builtin::ControlStrip().size, 0u) << "built without the control strip";
  const HDC dc = skinTheme->memoryDc;
  const COLORREF magenta = 0x00FF00FF;
  // Mismatches are counted and reported once, since a shifted strip would otherwise print a
  // message for each of more than a thousand pixels.
  int wrong = 0;
  for (int x = 0; x < 160; ++x)
    for (int y : {23, 24}) wrong += GetPixel(dc, x, y) != magenta;
  // The small cells end at 8 x 15 = 120. The check starts at 121, so column 120 is not tested.
  for (int x = 121; x < 160; ++x)
    for (int y = 25; y < 55; ++y) wrong += GetPixel(dc, x, y) != magenta;
  EXPECT_EQ(wrong, 0);
  // every cell holds a picture: its centre is not magenta
  for (int k = 0; k < 4; ++k) EXPECT_NE(GetPixel(dc, 40 * k + 20, 11), magenta) << "push button " << k;
  // Check boxes are sampled in their second column, halfway down, and radio buttons in the middle
  // of the cell. The last radio sample is at x = 15 * 7 + 7 = 112.
  for (int k = 0; k < 8; ++k) {
    EXPECT_NE(GetPixel(dc, 15 * k + 1, 25 + 7), magenta) << "check box " << k;
    EXPECT_NE(GetPixel(dc, 15 * k + 7, 40 + 7), magenta) << "radio button " << k;
  }
}

namespace {
// Channels are 0 to 255 and not multiplied by alpha. They are ints so that sums and differences in
// the tests can't wrap.
struct Pixel {
  int r, g, b, a;
};
// The cast relies on the sheet having been decoded from a PNG, which GDI+ represents as a bitmap;
// a metafile has no pixels to read. Callers must make sure that the sheet exists.
Pixel SheetPixel(int x, int y) {
  Gdiplus::ARGB argb = 0;
  GdipBitmapGetPixel(static_cast<Gdiplus::GpBitmap*>(skinDrawing.spriteSheet), x, y, &argb);
  return {int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF), int(argb >> 24)};
}
// The alpha-weighted mean colour of a rectangle, with its mean alpha.
Pixel CellMean(const SheetCell& c) {
  double r = 0, g = 0, b = 0, a = 0;
  for (int y = c.y; y < c.y + c.height; ++y)
    for (int x = c.x; x < c.x + c.width; ++x) {
      const Pixel p = SheetPixel(x, y);
      // Weighting keeps the hidden colour of transparent pixels out of the mean. An opaque white
      // pixel beside a fully transparent black one gives white at mean alpha 127, not grey.
      r += p.r * p.a;
      g += p.g * p.a;
      b += p.b * p.a;
      a += p.a;
    }
  // A wholly transparent cell has no weight to divide by.
  if (a == 0) return {0, 0, 0, 0};
  // Colour is divided by the sum of the alphas, but alpha by the cell's area, so empty pixels
  // lower the mean alpha and leave the colour alone.
  return {int(r / a), int(g / a), int(b / a), int(a / (c.width * c.height))};
}
}  // namespace

// Samples the decoded sheet at fixed places, with tolerances where the drawing may vary by a few
// steps. A new sheet has to keep the cell positions as well as these alphas.
TEST(SpriteSheet, CellsHaveTheirAlphasAndColours) {
  ASSERT_NE(skinDrawing.spriteSheet, nullptr) << "built without the sprite sheet";
  // banner gloss: white, alpha 128 at the top falling evenly to 0 at row 89, every column alike
  for (int x : {0, 75, 149, 179}) {
    EXPECT_NEAR(SheetPixel(x, 0).a, 128, 3) << x;
    // An even fall from 128 at row 0 to 0 at row 89 gives 128 * 44 / 89, about 63, at row 45,
    // within the tolerance of 5 around 64.
    EXPECT_NEAR(SheetPixel(x, 45).a, 64, 5) << x;
    EXPECT_EQ(SheetPixel(x, 89).a, 0) << x;
    EXPECT_EQ(SheetPixel(x, 30).r + SheetPixel(x, 30).g + SheetPixel(x, 30).b, 3 * 255) << x;
  }
  // status strip: white, alpha 77 in row 0 falling to about 20 in row 25
  for (int x : {180, 190, 199}) {
    EXPECT_NEAR(SheetPixel(x, 0).a, 77, 2) << x;
    EXPECT_NEAR(SheetPixel(x, 25).a, 20, 4) << x;
    EXPECT_EQ(SheetPixel(x, 10).g, 255) << x;
  }
  // size grip: transparent upper-left triangle, dark and white ridges in the lower right
  EXPECT_EQ(SheetPixel(181, 27).a, 0);
  // The ridges are counted over the whole 12 x 12 grip instead of being looked up at exact pixels.
  // Pixels with green from 128 to 200, or alpha of 100 or less, count for neither side.
  int dark = 0, light = 0;
  for (int y = 26; y < 38; ++y)
    for (int x = 180; x < 192; ++x) {
      const Pixel p = SheetPixel(x, y);
      if (p.a > 100 && p.g < 128) ++dark;
      if (p.a > 100 && p.g > 200) ++light;
    }
  EXPECT_GT(dark, 3);
  EXPECT_GT(light, 3);
  // frame cell: outer line black at alpha 102, inner line white at alpha 128, hollow
  for (const POINT& outer : {POINT{30, 90}, POINT{0, 116}, POINT{59, 116}, POINT{30, 141}}) {
    const Pixel p = SheetPixel(outer.x, outer.y);
    EXPECT_NEAR(p.a, 102, 2) << outer.x << "," << outer.y;
    EXPECT_LT(p.g, 20);
  }
  // Each point lies one pixel inside its partner above: 90 becomes 91, 59 becomes 58, 141 becomes
  // 140. Both lines are therefore one pixel wide at these places, and the cell covers 60 x 52
  // pixels.
  for (const POINT& inner : {POINT{30, 91}, POINT{1, 116}, POINT{58, 116}, POINT{30, 140}}) {
    const Pixel p = SheetPixel(inner.x, inner.y);
    EXPECT_NEAR(p.a, 128, 2) << inner.x << "," << inner.y;
    EXPECT_GT(p.g, 235);
  }
  EXPECT_EQ(SheetPixel(30, 116).a, 0);
  // The corner pixel must be fainter than the straight part of the same outer line.
  EXPECT_LT(SheetPixel(0, 90).a, SheetPixel(30, 90).a);  // rounded corner
  // tab glows: translucent white; the pressed glow is brightest at the top
  EXPECT_GT(SheetPixel(90, 116).a, 0);
  EXPECT_GT(SheetPixel(90, 116).g, 200);
  EXPECT_GT(SheetPixel(150, 94).a, SheetPixel(150, 136).a);
  // caption buttons: grey faces; the close face red when hot, a darker red when pressed
  const Pixel normal = CellMean(CaptionButtonCell(1, sheet::ButtonRow::Normal));
  const Pixel hot = CellMean(CaptionButtonCell(1, sheet::ButtonRow::Hot));
  const Pixel pressed = CellMean(CaptionButtonCell(1, sheet::ButtonRow::Pressed));
  // Grey is taken to mean that red and blue lie less than 40 apart.
  EXPECT_LT(std::abs(normal.r - normal.b), 40);
  EXPECT_GT(hot.r, hot.g + 60);
  EXPECT_GT(pressed.r, pressed.g + 40);
  // The sum of the three channels serves as brightness, so pressed has to be darker than hot and
  // not merely less red.
  EXPECT_LT(pressed.r + pressed.g + pressed.b, hot.r + hot.g + hot.b);
  for (int id = 2; id <= 7; ++id) {
    const Pixel n = CellMean(CaptionButtonCell(id, sheet::ButtonRow::Normal));
    const Pixel h = CellMean(CaptionButtonCell(id, sheet::ButtonRow::Hot));
    EXPECT_GT(n.a, 0) << id;
    // Alpha is added to the sum because a face may look lighter through stronger colour or through
    // more opacity. Equal sums are accepted.
    EXPECT_GE(h.r + h.g + h.b + h.a, n.r + n.g + n.b + n.a) << id;  // lighter when hot
  }
  // gaps between the cells are transparent
  int opaqueGap = 0;
  // Rows 142 to 144 separate the frame cell, which ends at 141, from the caption buttons; 164 and
  // 184 separate the 19-pixel button rows from each other. Colour bleeding in here could show at a
  // cell's edge when it is drawn scaled.
  for (int x = 0; x < 205; ++x)
    for (int y : {142, 143, 144, 164, 184}) opaqueGap += SheetPixel(x, y).a != 0;
  // The close button's column ends at 162 + 40 = 202, which leaves three empty columns up to the
  // sheet's width of 205.
  for (int y = 145; y < 260; ++y)
    for (int x = 202; x < 205; ++x) opaqueGap += SheetPixel(x, y).a != 0;
  EXPECT_EQ(opaqueGap, 0);
}

// Checks the tint as the engine computes it from a decoded GDI+ image, with PNG input so that no
// compression loss disturbs the exact comparisons.
TEST(AverageColor, MixesAPictureIntoOnePixel) {
  // The left 32 columns are red and the right 32 blue, so both colours cover the same area.
  const std::vector<unsigned char> halves = EncodePicture(
      64, 32, PictureFormat::Png, [](int x, int) { return x < 32 ? 0xFFFF0000u : 0xFF0000FFu; });
  Gdiplus::GpImage* image = LoadImageFromBytes(halves.data(), halves.size());
  ASSERT_NE(image, nullptr);
  const COLORREF mean = skinEngine->AverageColor(image);
  // 255 / 2 = 127.5 is rounded to 128 for red and blue. Taking a single pixel as a sample would
  // give pure red or pure blue here.
  EXPECT_EQ(mean, RGB(128, 0, 128));

  const std::vector<unsigned char> green = SolidPicture(300, 200, PictureFormat::Png, 0xFF00FF00u);
  Gdiplus::GpImage* solid = LoadImageFromBytes(green.data(), green.size());
  // A picture of one colour must return exactly that colour, with no loss from adding up and
  // dividing 60,000 pixels.
  EXPECT_EQ(skinEngine->AverageColor(solid), RGB(0, 255, 0));
  // AverageColor leaves the image with its caller, so both are disposed here.
  GdipDisposeImage(image);
  GdipDisposeImage(solid);
}
