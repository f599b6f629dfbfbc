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

ULONG_PTR gdiplusToken = 0;
HINSTANCE appInstance = nullptr;
HICON programIcon = nullptr;
Gdiplus::GpImage* spriteSheet = nullptr;
Gdiplus::GpSolidFill* haloBrush = nullptr;
Gdiplus::GpSolidFill* textBrush = nullptr;
Gdiplus::GpPen* framePen = nullptr;
Gdiplus::GpFont* captionFont = nullptr;
Gdiplus::GpFont* itemFont = nullptr;
Gdiplus::GpStringFormat* centerFormat = nullptr;
Gdiplus::GpStringFormat* leftFormat = nullptr;
HICON defaultTabIcon = nullptr;
Gdiplus::GpSolidFill* faceFill = nullptr;

Gdiplus::GpSolidFill* backgroundFill = nullptr;
COLORREF tintColor = 0;
int backgroundWidth = 0;
int backgroundHeight = 0;

namespace {

// The program's own icon, or the shell's icon for program files.
HICON LoadProgramIcon() {
  HICON icon = LoadIconW(appInstance, MAKEINTRESOURCEW(129));
  if (!icon) icon = LoadIconW(appInstance, MAKEINTRESOURCEW(128));
  if (!icon) icon = LoadIconW(appInstance, L"DEFAULT_ICON");
  if (icon) return icon;
  SHFILEINFOW info = {};
  SHGetFileInfoW(L".exe", FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                 SHGFI_ICON | SHGFI_USEFILEATTRIBUTES);
  return info.hIcon;
}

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
  if (Gdiplus::GdiplusStartup(&gdiplusToken, &input, nullptr) != Gdiplus::Ok) {
    gdiplusToken = 0;
    return false;
  }

  appInstance = GetModuleHandleW(nullptr);
  programIcon = LoadProgramIcon();

  const std::vector<unsigned char> sheet = BuildSpriteSheetBytes();
  spriteSheet = LoadImageFromBytes(sheet.data(), sheet.size());

  haloBrush = NewSolidFill(ToArgb(0x00000000, 90));
  textBrush = NewSolidFill(ToArgb(0x00FFFFFF, 255));
  GdipCreatePen1(ToArgb(0x00000000, 150), 1.0f, Gdiplus::UnitWorld, &framePen);
  captionFont = NewFont(L"宋体", 12.0f, Gdiplus::FontStyleBold, Gdiplus::UnitPixel);
  itemFont = NewFont(L"宋体", 12.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
  centerFormat = NewStringFormat(Gdiplus::StringAlignmentCenter, Gdiplus::StringAlignmentCenter);
  leftFormat = NewStringFormat(Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter);

  const BuiltinFile tabIcon = builtin::TabIcon();
  defaultTabIcon = IconFromIcoBytes(tabIcon.data, tabIcon.size, 0);

  // the starting background: a solid colour, no picture; no window to repaint yet
  backgroundFill = NewSolidFill(ToArgb(kDefaultBackgroundColor, 255));

  {
    ScreenDc screen;
    skinTheme->memoryDc = CreateCompatibleDC(screen.get());
  }
  const BuiltinFile strip = builtin::ControlStrip();
  SelectObject(skinTheme->memoryDc, BitmapFromBmpBytes(strip.data, strip.size));
  skinTheme->fixedFont = static_cast<HFONT>(GetStockObject(OEM_FIXED_FONT));

  skinTheme->faceColor = GetSysColor(COLOR_BTNFACE);
  skinTheme->faceBrush = CreateSolidBrush(skinTheme->faceColor);
  faceFill = NewSolidFill(ToArgb(skinTheme->faceColor, 255));

  skinTheme->whiteBrush = CreateSolidBrush(0x00FFFFFF);
  skinTheme->blueBrush = CreateSolidBrush(0x00D1A04E);
  skinTheme->paleBlueBrush = CreateSolidBrush(0x00FFE485);
  return true;
}
