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

// The skin's global drawing objects: made once at start-up by
// InitSkinResources, kept until the process ends.
struct SkinDrawing {
  ULONG_PTR gdiplusToken = 0;
  HINSTANCE appInstance = nullptr;
  HICON programIcon = nullptr;                   // caption icon of a window without a small icon
  Gdiplus::GpImage* spriteSheet = nullptr;       // the built-in sprite sheet
  Gdiplus::GpSolidFill* haloBrush = nullptr;     // ARGB 0x5A000000: offset copies of outlined text
  Gdiplus::GpSolidFill* textBrush = nullptr;     // ARGB 0xFFFFFFFF: outlined text itself
  Gdiplus::GpPen* framePen = nullptr;            // ARGB 0x96000000, width 1: client panel outline
  Gdiplus::GpFont* captionFont = nullptr;        // 12 px bold
  Gdiplus::GpFont* itemFont = nullptr;           // 12 px regular
  Gdiplus::GpStringFormat* centerFormat = nullptr;
  Gdiplus::GpStringFormat* leftFormat = nullptr;
  HICON defaultTabIcon = nullptr;                // icon of a banner tab added without one
  Gdiplus::GpSolidFill* faceFill = nullptr;      // opaque fill of faceColor
};
extern SkinDrawing skinDrawing;

// The background: backgroundImage (skin_image_win.h) plus these, changed by
// the background and colour operations and read by frame rendering.
struct SkinBackground {
  Gdiplus::GpSolidFill* backgroundFill = nullptr;  // opaque fill of the tint or the solid colour
  COLORREF tintColor = 0;                          // average colour of the current picture
  int backgroundWidth = 0;                         // the picture's size when it was loaded
  int backgroundHeight = 0;
};
extern SkinBackground skinBackground;

// The solid colour the background starts with.
constexpr COLORREF kDefaultBackgroundColor = 0x00D2B30E;

// Builds every object above, once, at start-up, after skinTheme exists. False,
// with nothing built, when GDI+ cannot be started.
bool InitSkinResources();
