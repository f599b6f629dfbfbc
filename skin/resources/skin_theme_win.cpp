/*
 * Starts GDI+ and then fills three globals with what painting needs: skinDrawing, skinBackground
 * and the heap record behind skinTheme. The order matters: the images, brushes, fonts and formats
 * made through GDI+ need it running, and skinTheme must already point to a record because its
 * fields are written directly. Only a failed GDI+ start makes InitSkinResources return false;
 * later results are stored as they come.
 */
#include "skin/resources/skin_theme_win.h"

#include <shellapi.h>

#include <vector>

#include "data/builtin_data.h"
#include "skin/resources/argb_color.h"
#include "common/scoped_win.h"
#include "skin/resources/gdiplus_objects_win.h"
#include "skin/resources/picture_bytes_win.h"
#include "skin/resources/sprite_sheet.h"

using namespace Gdiplus::DllExports;

SkinTheme* skinTheme = nullptr;

SkinDrawing skinDrawing;
SkinBackground skinBackground;

namespace {

// The program's own icon, or the shell's icon for program files.
HICON LoadProgramIcon() {
  HICON icon = LoadIconW(skinDrawing.appInstance, MAKEINTRESOURCEW(129));
  if (!icon) icon = LoadIconW(skinDrawing.appInstance, MAKEINTRESOURCEW(128));
  if (!icon) icon = LoadIconW(skinDrawing.appInstance, L"DEFAULT_ICON");
  if (icon) return icon;
  SHFILEINFOW info = {};
  // SHGFI_USEFILEATTRIBUTES makes the shell go by the extension alone, so no file called .exe has
  // to exist.
  SHGetFileInfoW(L".exe", FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                 SHGFI_ICON | SHGFI_USEFILEATTRIBUTES);
  return info.hIcon;
}

// The first alignment acts along the line of text, the second across it; null is returned if the
// format cannot be created.
Gdiplus::GpStringFormat* NewStringFormat(Gdiplus::StringAlignment align,
                                         Gdiplus::StringAlignment lineAlign) {
  Gdiplus::GpStringFormat* format = nullptr;
  if (GdipCreateStringFormat(0, 2052, &format) != Gdiplus::Ok) return nullptr;
  GdipSetStringFormatAlign(format, align);
  GdipSetStringFormatLineAlign(format, lineAlign);
  return format;
}

}  // namespace

bool InitSkinResources() {
  Gdiplus::GdiplusStartupInput input;
  input.GdiplusVersion = 1;
  input.DebugEventCallback = nullptr;
  input.SuppressBackgroundThread = FALSE;
  input.SuppressExternalCodecs = FALSE;
  if (Gdiplus::GdiplusStartup(&skinDrawing.gdiplusToken, &input, nullptr) != Gdiplus::Ok) {
    skinDrawing.gdiplusToken = 0;
    return false;
  }

  // Set before LoadProgramIcon, which looks up its icon resources in this module.
  skinDrawing.appInstance = GetModuleHandleW(nullptr);
  skinDrawing.programIcon = LoadProgramIcon();

  const std::vector<unsigned char> sheet = BuildSpriteSheetBytes();
  skinDrawing.spriteSheet = LoadImageFromBytes(sheet.data(), sheet.size());

  // The second argument is the alpha: 90 is 0x5A and 150 is 0x96, so halo and frame are
  // translucent black, while 255 is opaque.
  skinDrawing.haloBrush = NewSolidFill(ToArgb(0x00000000, 90));
  skinDrawing.textBrush = NewSolidFill(ToArgb(0x00FFFFFF, 255));
  GdipCreatePen1(ToArgb(0x00000000, 150), 1.0f, Gdiplus::UnitWorld, &skinDrawing.framePen);
  skinDrawing.captionFont = NewFont(L"宋体", 12.0f, Gdiplus::FontStyleBold, Gdiplus::UnitPixel);
  skinDrawing.itemFont = NewFont(L"宋体", 12.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
  skinDrawing.centerFormat = NewStringFormat(Gdiplus::StringAlignmentCenter, Gdiplus::StringAlignmentCenter);
  skinDrawing.leftFormat = NewStringFormat(Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter);

  const BuiltinFile tabIcon = builtin::TabIcon();
  skinDrawing.defaultTabIcon = IconFromIcoBytes(tabIcon.data, tabIcon.size, 0);

  // the starting background: a solid colour, no picture; no window to repaint yet
  skinBackground.backgroundFill = NewSolidFill(ToArgb(kDefaultBackgroundColor, 255));

  {
    // The screen's DC only serves as the model for memoryDc, so it is kept no longer than this
    // block.
    ScreenDc screen;
    skinTheme->memoryDc = CreateCompatibleDC(screen.get());
  }
  const BuiltinFile strip = builtin::ControlStrip();
  SelectObject(skinTheme->memoryDc, BitmapFromBmpBytes(strip.data, strip.size));
  skinTheme->fixedFont = static_cast<HFONT>(GetStockObject(OEM_FIXED_FONT));

  // The system colour is read once and feeds both the GDI brush and the GDI+ fill, so the two
  // kinds of painting match.
  skinTheme->faceColor = GetSysColor(COLOR_BTNFACE);
  skinTheme->faceBrush = CreateSolidBrush(skinTheme->faceColor);
  skinDrawing.faceFill = NewSolidFill(ToArgb(skinTheme->faceColor, 255));

  skinTheme->whiteBrush = CreateSolidBrush(0x00FFFFFF);
  // A COLORREF holds blue in its high colour byte: 0x00D1A04E is red 78, green 160, blue 209.
  skinTheme->blueBrush = CreateSolidBrush(0x00D1A04E);
  skinTheme->paleBlueBrush = CreateSolidBrush(0x00FFE485);
  return true;
}
