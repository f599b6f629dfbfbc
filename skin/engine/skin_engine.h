// The application's only way into the skin: one instance, operations in a
// fixed order of virtual slots. Optional arguments travel as (value, given)
// pairs. Bodies live beside the subsystem that owns them: slots 0-6, 18 and 19
// in skin/resources, the others in skin/engine.
#pragma once

#include <windows.h>
#include <string>
#include <vector>

#include "skin/engine/win_types.h"  // SkinClickHandler

typedef void GpImageHandle;  // a GDI+ image (GpImage*) of the flat interface

struct SkinWindow;

class SkinEngine {
 public:
  virtual ~SkinEngine();                                                       // slot 0
  virtual void CopyFrom(const SkinEngine& other);                              // slot 1
  virtual int LoadBackgroundFromBytes(const std::vector<unsigned char>& bytes);  // slot 2
  virtual int LoadBackgroundFromFile(const std::wstring& path);                // slot 3
  virtual void ApplyBackgroundTint();                                          // slot 4
  virtual COLORREF AverageColor(GpImageHandle* image);                         // slot 5
  virtual int SetBackgroundColor(COLORREF color);                              // slot 6
  virtual int AttachWindow(HWND window,                                        // slot 7
                           int bannerHeight, bool bannerHeightGiven,
                           int statusHeight, bool statusHeightGiven,
                           int minimizeBox, bool minimizeBoxGiven,
                           int maximizeBox, bool maximizeBoxGiven,
                           int helpButton, bool helpButtonGiven,
                           int mainMenuButton, bool mainMenuButtonGiven,
                           int sizeBox, bool sizeBoxGiven,
                           int minWidth, bool minWidthGiven,
                           int minHeight, bool minHeightGiven);
  virtual void SkinAllControls();                                              // slot 8
  virtual void RedrawAllWindows();                                             // slot 9
  virtual void SetStatusText(HWND window, const std::wstring& text);           // slot 10
  virtual int AddTab(HWND window, const std::wstring& caption,                 // slot 11
                     const std::vector<unsigned char>& iconBytes,
                     HWND pageWindow, bool pageWindowGiven,
                     SkinClickHandler clickHandler, bool clickHandlerGiven);
  virtual int SelectTab(HWND window, const std::wstring& caption);             // slot 12
  virtual int RemoveTab(HWND window, const std::wstring& caption);             // slot 13
  virtual int AddItem(SkinWindow* record, int kind, int id, int x, int y,      // slot 14
                      int width, int height, const std::wstring& text, HICON icon, int spare);
  virtual void SetHelpClickHandler(HWND window, SkinClickHandler handler);     // slot 15
  virtual void SetMainMenuClickHandler(HWND window, SkinClickHandler handler); // slot 16
  virtual int SetResizable(HWND window, int minWidth, bool minWidthGiven,      // slot 17
                           int minHeight, bool minHeightGiven);
  virtual void SetFaceColor(COLORREF color);                                   // slot 18
  virtual COLORREF GetFaceColor();                                             // slot 19
};

// The single instance, created at start-up and destroyed by the exit hook.
extern SkinEngine* skinEngine;
