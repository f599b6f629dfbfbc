// The program's own controls: the label (text, font, colours of its own, and a
// feedback event), the separator line, and the drawing panel.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "commands/feedback_message.h"

// Registers the three window classes (once per process).
void RegisterFormControlClasses(HINSTANCE instance);

extern const wchar_t kLabelClass[];
extern const wchar_t kLineClass[];
extern const wchar_t kDrawingPanelClass[];

// --- label ---
// kFeedbackMessage raises a label's feedback event.
typedef int (*FeedbackHandler)(int first, int second);
void SetLabelFeedbackHandler(HWND label, FeedbackHandler handler);
void SetLabelTextColor(HWND label, COLORREF color);
COLORREF GetLabelTextColor(HWND label);
void SetLabelBackColor(HWND label, COLORREF color);
std::wstring GetControlText(HWND control);

// --- separator line ---
void SetLineColor(HWND line, COLORREF color);

// --- drawing panel ---
// Every call is carried out by the panel's own thread (the calls send
// messages), so a worker thread may draw too.
void PanelSetBackColor(HWND panel, COLORREF color);
// Draws text with its top-left corner at (x, y) in the panel's font and colours.
void PanelDrawText(HWND panel, int x, int y, const std::wstring& text);
// Draws a picture stretched into the rectangle (copying the pixels).
void PanelDrawPicture(HWND panel, HBITMAP picture, int x, int y, int width, int height);
// The current drawing as a 24-bit BMP file image of the panel's whole area.
std::vector<uint8_t> PanelPictureAsBmp(HWND panel);
// The background picture (BMP file bytes): kept and painted under the drawing.
void PanelSetBackgroundPicture(HWND panel, const std::vector<uint8_t>& bmp);
std::vector<uint8_t> PanelBackgroundPicture(HWND panel);
// Erases the drawing: the panel shows its colour and its background picture
// again.
void PanelClear(HWND panel);
// Paints at once whatever is waiting to be painted.
void PanelRepaintNow(HWND panel);
