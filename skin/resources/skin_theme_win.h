// The skin's drawing objects: the SkinTheme record, the global GDI and GDI+
// objects made once at start-up, and the background state that the background
// and colour operations change and frame rendering reads.
#pragma once

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

// Created zero-filled with the engine instance, filled by InitSkinResources.
// Every field is 32 bits wide.
struct SkinTheme {
  HDC memoryDc;          // screen-compatible; the control picture strip stays selected into it
  HFONT fixedFont;       // OEM_FIXED_FONT: font of a control that reports none
  HBRUSH faceBrush;      // solid brush of faceColor
  HBRUSH blueBrush;      // 0x00D1A04E
  HBRUSH whiteBrush;     // 0x00FFFFFF
  HBRUSH paleBlueBrush;  // 0x00FFE485
  COLORREF faceColor;    // colour of control faces and the client panel
};

extern SkinTheme* skinTheme;

// Global drawing objects, kept until the process ends.
extern ULONG_PTR gdiplusToken;
extern HINSTANCE appInstance;
extern HICON programIcon;                   // caption icon of a window without a small icon
extern Gdiplus::GpImage* spriteSheet;       // the built-in sprite sheet
extern Gdiplus::GpSolidFill* haloBrush;     // ARGB 0x5A000000: offset copies of outlined text
extern Gdiplus::GpSolidFill* textBrush;     // ARGB 0xFFFFFFFF: outlined text itself
extern Gdiplus::GpPen* framePen;            // ARGB 0x96000000, width 1: client panel outline
extern Gdiplus::GpFont* captionFont;        // 12 px bold
extern Gdiplus::GpFont* itemFont;           // 12 px regular
extern Gdiplus::GpStringFormat* centerFormat;
extern Gdiplus::GpStringFormat* leftFormat;
extern HICON defaultTabIcon;                // icon of a banner tab added without one
extern Gdiplus::GpSolidFill* faceFill;      // opaque fill of faceColor

// The background: backgroundImage (skin_image_win.h) plus these.
extern Gdiplus::GpSolidFill* backgroundFill;  // opaque fill of the tint or the solid colour
extern COLORREF tintColor;                     // average colour of the current picture
extern int backgroundWidth;                    // the picture's size when it was loaded
extern int backgroundHeight;

// The solid colour the background starts with.
constexpr COLORREF kDefaultBackgroundColor = 0x00D2B30E;

// Builds every object above, once, at start-up, after skinTheme exists. False,
// with nothing built, when GDI+ cannot be started.
bool InitSkinResources();
