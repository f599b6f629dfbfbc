#include "app/form_controls_win.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "common/scoped_win.h"
#include "picture/bmp_image.h"
#include "picture/dib_win.h"

const wchar_t kLabelClass[] = L"QelvoLabel";
const wchar_t kLineClass[] = L"QelvoLine";
const wchar_t kDrawingPanelClass[] = L"QelvoDrawingPanel";

namespace {

// Window extra slots shared by the three classes.
enum Slot { kForeSlot = 0, kBackSlot = 1, kFontSlot = 2, kHandlerSlot = 3, kSlotCount = 4 };

// Slots are addressed in bytes: with an 8-byte LONG_PTR, kFontSlot (2) sits at offset 16. Windows
// zeroes the extra bytes, so a slot not yet written reads as black, no font or no handler.
LONG_PTR GetSlot(HWND w, Slot s) { return GetWindowLongPtrW(w, int(s * sizeof(LONG_PTR))); }
void PutSlot(HWND w, Slot s, LONG_PTR v) { SetWindowLongPtrW(w, int(s * sizeof(LONG_PTR)), v); }

void FillColor(HDC dc, const RECT& r, COLORREF color) {
  GdiObject brush(CreateSolidBrush(color));
  FillRect(dc, &r, HBRUSH(brush.get()));
}

// ---------------------------------------------------------------- label

void PaintLabel(HWND w) {
  PaintDc paint(w);
  RECT r;
  GetClientRect(w, &r);
  FillColor(paint.get(), r, COLORREF(GetSlot(w, kBackSlot)));
  HFONT font = reinterpret_cast<HFONT>(GetSlot(w, kFontSlot));
  // A zero font slot means that no font was set; the stock font stands in for painting, while
  // WM_GETFONT still answers 0.
  SelectedObject selectFont(paint.get(), font ? font : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(paint.get(), TRANSPARENT);
  SetTextColor(paint.get(), COLORREF(GetSlot(w, kForeSlot)));
  const std::wstring text = GetControlText(w);
  // DT_VCENTER takes effect only together with DT_SINGLELINE, and DT_NOPREFIX keeps an "&" in the
  // text from turning into an underline.
  DrawTextW(paint.get(), text.c_str(), int(text.size()), &r,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

LRESULT CALLBACK LabelProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE:
      // The zeroed slot would give a black background under black text, so the background needs a
      // start value.
      PutSlot(w, kBackSlot, LONG_PTR(GetSysColor(COLOR_BTNFACE)));
      return 0;
    case WM_PAINT:
      PaintLabel(w);
      return 0;
    case WM_ERASEBKGND:
      // Claims the erasing as done: PaintLabel fills the whole client area itself, and a separate
      // erase would flicker.
      return 1;
    case WM_SETTEXT: {
      // DefWindowProcW stores the text first; the repaint then reads it back through
      // GetControlText.
      LRESULT result = DefWindowProcW(w, msg, wp, lp);
      InvalidateRect(w, nullptr, FALSE);
      return result;
    }
    case WM_SETFONT:
      // Just the handle is kept, and the label does not delete it, so the font must live as long
      // as the label uses it.
      PutSlot(w, kFontSlot, LONG_PTR(wp));
      if (LOWORD(lp)) InvalidateRect(w, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return GetSlot(w, kFontSlot);
    case kFeedbackMessage: {
      FeedbackHandler handler = reinterpret_cast<FeedbackHandler>(GetSlot(w, kHandlerSlot));
      return handler ? handler(int(wp), int(lp)) : 0;
    }
    default:
      return DefWindowProcW(w, msg, wp, lp);
  }
}

// ---------------------------------------------------------------- line

void PaintLine(HWND w) {
  PaintDc paint(w);
  RECT r;
  GetClientRect(w, &r);
  FillColor(paint.get(), r, COLORREF(GetSlot(w, kBackSlot)));
  // One pixel row in the middle: a client area 8 high gives (0 + 8) / 2 = 4, so the row from 4 to
  // 5 is filled.
  RECT line = {r.left, (r.top + r.bottom) / 2, r.right, (r.top + r.bottom) / 2 + 1};
  FillColor(paint.get(), line, COLORREF(GetSlot(w, kForeSlot)));
}

// Uses the label's slot numbers for its colours, which is why the label's colour setters also work
// on a line.
LRESULT CALLBACK LineProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE:
      PutSlot(w, kBackSlot, LONG_PTR(GetSysColor(COLOR_BTNFACE)));
      return 0;
    case WM_PAINT:
      PaintLine(w);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    default:
      return DefWindowProcW(w, msg, wp, lp);
  }
}

// ---------------------------------------------------------------- drawing panel

enum PanelMessage : UINT {
  // PanelProc forwards the range from this value to kPanelSetBackColor, so a new message must go
  // between the two ends.
  kPanelDrawText = WM_APP + 1,
  kPanelDrawPicture,
  kPanelGetPicture,
  kPanelSetBackground,
  kPanelGetBackground,
  kPanelClear,
  kPanelRepaintNow,
  kPanelSetBackColor,
};

// Travels as an address in LPARAM. It lives on the sender's stack, so the message must be sent and
// not posted.
struct TextArgs {
  int x, y;
  const std::wstring* text;
};
struct PictureArgs {
  HBITMAP picture;
  int x, y, width, height;
};

// What the panel keeps: its drawing (a bitmap of its whole area), its colour
// and its background picture.
struct PanelState {
  COLORREF backColor = RGB(255, 255, 255);
  int width = 0, height = 0;
  HDC dc = nullptr;
  HBITMAP canvas = nullptr;
  HGDIOBJ oldBitmap = nullptr;
  HFONT font = nullptr;  // its text's (the owner's); none: the system's
  std::vector<uint8_t> backgroundBmp;
  HBITMAP background = nullptr;  // backgroundBmp decoded once, for every repaint
  int backgroundWidth = 0, backgroundHeight = 0;
  // Where the drawing may differ from the colour and background picture; a
  // clear puts back only this part (the progress text of every refresh is a
  // strip of the panel).
  RECT drawn = {};

  ~PanelState() {
    // GDI does not delete a bitmap that is selected into a DC, so the original one goes back in
    // before the canvas is deleted.
    if (dc) {
      SelectObject(dc, oldBitmap);
      DeleteDC(dc);
    }
    if (canvas) DeleteObject(canvas);
    if (background) DeleteObject(background);
  }
};

// Null before WM_CREATE has stored the state and again after WM_NCDESTROY, so callers must test
// it.
PanelState* StateOf(HWND w) { return reinterpret_cast<PanelState*>(GetWindowLongPtrW(w, GWLP_USERDATA)); }

// Keeps the bytes even when they do not decode, so the getter returns what was set. The handle is
// then null and the panel shows its colour alone. Nothing is repainted here.
void SetBackground(PanelState& s, const std::vector<uint8_t>& bmp) {
  s.backgroundBmp = bmp;
  if (s.background) DeleteObject(s.background);
  s.background = nullptr;
  BgrImage image;
  if (bmp.empty() || !DecodeBmp24(bmp, image)) return;
  s.background = BitmapFromImage(image);
  s.backgroundWidth = image.width;
  s.backgroundHeight = image.height;
}

RECT WholePanel(const PanelState& s) { return {0, 0, s.width, s.height}; }

// Paints the colour and the background picture over part of the drawing.
void PaintBackground(PanelState& s, const RECT& part) {
  const RECT whole = WholePanel(s);
  RECT r;
  if (!IntersectRect(&r, &part, &whole)) return;
  RECT underPicture = {0, 0, s.backgroundWidth, s.backgroundHeight};
  // For example, a 200 x 400 picture and the part (0, 390)-(100, 410): the covered piece ends at
  // 400 and differs from the part, so the colour goes in first and the picture over it.
  RECT covered;
  // (no colour needed where the picture covers all of the part)
  if (!s.background || !IntersectRect(&covered, &r, &underPicture) || !EqualRect(&covered, &r))
    FillColor(s.dc, r, s.backColor);
  if (!s.background) return;
  MemoryDc source(s.dc);
  SelectedObject picture(source.get(), s.background);
  // Source and target use the same coordinates, so the picture stays anchored at the panel's
  // top-left corner, neither scaled nor tiled.
  BitBlt(s.dc, r.left, r.top, r.right - r.left, r.bottom - r.top, source.get(), r.left, r.top, SRCCOPY);
}

void PaintBackground(PanelState& s) {
  PaintBackground(s, WholePanel(s));
  SetRectEmpty(&s.drawn);
}

// Grows a single bounding box: (10, 10)-(60, 30) and then (100, 50)-(150, 70) give (10, 10)-(150,
// 70), the gap included. Clipping first keeps anything outside the panel from widening it.
void MarkDrawn(PanelState& s, const RECT& part) {
  const RECT whole = WholePanel(s);
  RECT clipped;
  if (IntersectRect(&clipped, &part, &whole)) UnionRect(&s.drawn, &s.drawn, &clipped);
}

// The box that a text drawn at (x, y) covers, with room for glyphs that
// reach past their advance.
RECT TextBox(HDC dc, int x, int y, const std::wstring& text) {
  SIZE extent = {};
  GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &extent);
  TEXTMETRICW metrics = {};
  GetTextMetricsW(dc, &metrics);
  // With no overhang and a widest character of 24 the slack is 2 + 0 + 6 = 8, so a text 100 wide
  // at x = 50 gets a box from 42 to 158.
  const int slack = 2 + metrics.tmOverhang + metrics.tmMaxCharWidth / 4;
  return {x - slack, y - 2, x + extent.cx + slack, y + std::max<int>(extent.cy, metrics.tmHeight) + 2};
}

// The canvas takes the client size once, at creation; PanelProc has no WM_SIZE case that would
// rebuild it.
void CreateCanvas(HWND w, PanelState& s) {
  RECT r;
  GetClientRect(w, &r);
  s.width = r.right;
  s.height = r.bottom;
  ScreenDc screen;
  s.dc = CreateCompatibleDC(screen.get());
  // Made from the screen DC, because a new memory DC holds a monochrome bitmap and would yield
  // another one. A zero side becomes 1 for the bitmap, while the stored size stays 0.
  s.canvas = CreateCompatibleBitmap(screen.get(), s.width > 0 ? s.width : 1, s.height > 0 ? s.height : 1);
  s.oldBitmap = SelectObject(s.dc, s.canvas);
  SelectObject(s.dc, GetStockObject(DEFAULT_GUI_FONT));
  PaintBackground(s);
}

// The panel took another size (the window was laid out at another scale): a
// canvas of that size, with what was drawn stretched onto it until it is drawn
// again.
void ResizeCanvas(HWND w, PanelState& s) {
  RECT r;
  GetClientRect(w, &r);
  if (r.right == s.width && r.bottom == s.height) return;
  if (r.right <= 0 || r.bottom <= 0) return;
  ScreenDc screen;
  HBITMAP canvas = CreateCompatibleBitmap(screen.get(), r.right, r.bottom);
  if (!canvas) return;
  // the old canvas leaves the panel's DC for a DC of its own
  SelectObject(s.dc, canvas);
  {
    MemoryDc old(s.dc);
    SelectedObject oldCanvas(old.get(), s.canvas);
    SetStretchBltMode(s.dc, HALFTONE);
    SetBrushOrgEx(s.dc, 0, 0, nullptr);
    StretchBlt(s.dc, 0, 0, r.right, r.bottom, old.get(), 0, 0, s.width, s.height, SRCCOPY);
    GdiFlush();
  }
  DeleteObject(s.canvas);
  s.canvas = canvas;
  s.width = r.right;
  s.height = r.bottom;
  s.drawn = WholePanel(s);
  InvalidateRect(w, nullptr, FALSE);
}

std::vector<uint8_t> CanvasAsBmp(PanelState& s) {
  // the canvas must not be selected while its bits are read
  SelectObject(s.dc, s.oldBitmap);
  const BgrImage image = ImageFromBitmap(s.dc, s.canvas, s.width, s.height);
  // Without this, later drawing would land in the DC's original bitmap and be lost.
  SelectObject(s.dc, s.canvas);
  return EncodeBmp24(image);
}

LRESULT OnPanelMessage(HWND w, PanelState& s, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case kPanelDrawText: {
      const TextArgs* a = reinterpret_cast<const TextArgs*>(lp);
      SetBkMode(s.dc, TRANSPARENT);
      SetTextColor(s.dc, RGB(0, 0, 0));
      TextOutW(s.dc, a->x, a->y, a->text->c_str(), int(a->text->size()));
      // Measured in the DC that drew the text, so font and metrics match. If this box were too
      // small, a later clear would leave bits of glyphs behind.
      const RECT box = TextBox(s.dc, a->x, a->y, *a->text);
      MarkDrawn(s, box);
      InvalidateRect(w, &box, FALSE);
      return 0;
    }
    case kPanelDrawPicture: {
      const PictureArgs* a = reinterpret_cast<const PictureArgs*>(lp);
      BITMAP info;
      // GetObjectW supplies the source size for the stretch; a null or invalid bitmap leaves the
      // drawing as it was.
      if (!a->picture || !GetObjectW(a->picture, sizeof(info), &info)) return 0;
      MemoryDc src(s.dc);
      SelectedObject picture(src.get(), a->picture);
      SetStretchBltMode(s.dc, HALFTONE);
      // HALFTONE mode requires the brush origin to be set again after it is chosen, or the brush
      // may be misaligned.
      SetBrushOrgEx(s.dc, 0, 0, nullptr);
      StretchBlt(s.dc, a->x, a->y, a->width, a->height, src.get(), 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
      // A negative width puts right before left: x = 100 and width = -40 give 100 and 60, swapped
      // below to 60 and 100, since IntersectRect would take the unswapped box as empty.
      RECT box = {a->x, a->y, a->x + a->width, a->y + a->height};
      if (box.right < box.left) std::swap(box.left, box.right);  // (a mirrored stretch)
      if (box.bottom < box.top) std::swap(box.top, box.bottom);
      MarkDrawn(s, box);
      InvalidateRect(w, nullptr, FALSE);
      return 0;
    }
    case kPanelGetPicture:
      *reinterpret_cast<std::vector<uint8_t>*>(lp) = CanvasAsBmp(s);
      return 0;
    case kPanelSetBackground:
      SetBackground(s, *reinterpret_cast<const std::vector<uint8_t>*>(lp));
      // the drawing stays, but all of it may now differ from what lies under it
      s.drawn = WholePanel(s);
      return 0;
    case kPanelGetBackground:
      *reinterpret_cast<std::vector<uint8_t>*>(lp) = s.backgroundBmp;
      return 0;
    case kPanelClear: {
      if (IsRectEmpty(&s.drawn)) return 0;  // the panel shows its background already
      // Copied because the reset below empties s.drawn before InvalidateRect needs the area.
      const RECT part = s.drawn;
      PaintBackground(s, part);
      SetRectEmpty(&s.drawn);
      InvalidateRect(w, &part, FALSE);
      return 0;
    }
    case kPanelRepaintNow:
      UpdateWindow(w);
      return 0;
    case kPanelSetBackColor:
      s.backColor = COLORREF(wp);
      // Repaints the whole canvas, so texts and pictures drawn earlier are lost; set the colour
      // before drawing.
      PaintBackground(s);
      InvalidateRect(w, nullptr, FALSE);
      return 0;
  }
  return 0;
}

LRESULT CALLBACK PanelProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  PanelState* s = StateOf(w);
  switch (msg) {
    case WM_CREATE: {
      s = new PanelState;
      SetWindowLongPtrW(w, GWLP_USERDATA, LONG_PTR(s));
      CreateCanvas(w, *s);
      return 0;
    }
    case WM_NCDESTROY:
      delete s;
      SetWindowLongPtrW(w, GWLP_USERDATA, 0);
      return DefWindowProcW(w, msg, wp, lp);
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PaintDc paint(w);
      if (s) BitBlt(paint.get(), 0, 0, s->width, s->height, s->dc, 0, 0, SRCCOPY);
      return 0;
    }
    case WM_SIZE:
      if (s) ResizeCanvas(w, *s);
      return 0;
    case WM_SETFONT:
      if (s) {
        s->font = HFONT(wp);
        SelectObject(s->dc, s->font ? HGDIOBJ(s->font) : GetStockObject(DEFAULT_GUI_FONT));
      }
      return 0;
    case WM_GETFONT:
      return s ? LRESULT(s->font) : 0;
    default:
      if (s && msg >= kPanelDrawText && msg <= kPanelSetBackColor) return OnPanelMessage(w, *s, msg, wp, lp);
      return DefWindowProcW(w, msg, wp, lp);
  }
}

// Does nothing when the name is already registered. No background brush is set, as the procedures
// paint their whole area.
void RegisterClassOnce(HINSTANCE instance, const wchar_t* name, WNDPROC proc, int extra) {
  WNDCLASSEXW wc = {};
  if (GetClassInfoExW(instance, name, &wc)) return;
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = name;
  wc.cbWndExtra = extra;
  RegisterClassExW(&wc);
}

}  // namespace

void RegisterFormControlClasses(HINSTANCE instance) {
  RegisterClassOnce(instance, kLabelClass, LabelProc, kSlotCount * sizeof(LONG_PTR));
  RegisterClassOnce(instance, kLineClass, LineProc, kSlotCount * sizeof(LONG_PTR));
  RegisterClassOnce(instance, kDrawingPanelClass, PanelProc, 0);
}

// A null handler switches the event off; kFeedbackMessage then answers 0.
void SetLabelFeedbackHandler(HWND label, FeedbackHandler handler) {
  PutSlot(label, kHandlerSlot, reinterpret_cast<LONG_PTR>(handler));
}

void SetLabelTextColor(HWND label, COLORREF color) {
  PutSlot(label, kForeSlot, LONG_PTR(color));
  InvalidateRect(label, nullptr, FALSE);
}

COLORREF GetLabelTextColor(HWND label) { return COLORREF(GetSlot(label, kForeSlot)); }

void SetLabelBackColor(HWND label, COLORREF color) {
  PutSlot(label, kBackSlot, LONG_PTR(color));
  InvalidateRect(label, nullptr, FALSE);
}

void SetLineColor(HWND line, COLORREF color) { SetLabelTextColor(line, color); }

std::wstring GetControlText(HWND control) {
  const int length = GetWindowTextLengthW(control);
  // One element more for the terminator that GetWindowTextW writes. The reported length may exceed
  // the real one, so the string is cut to the count copied; "ABC" asks for 4 and keeps 3.
  std::wstring text(size_t(length) + 1, L'\0');
  const int got = GetWindowTextW(control, &text[0], length + 1);
  text.resize(size_t(got > 0 ? got : 0));
  return text;
}

void PanelSetBackColor(HWND panel, COLORREF color) { SendMessageW(panel, kPanelSetBackColor, color, 0); }

void PanelDrawText(HWND panel, int x, int y, const std::wstring& text) {
  TextArgs args = {x, y, &text};
  SendMessageW(panel, kPanelDrawText, 0, LPARAM(&args));
}

void PanelDrawPicture(HWND panel, HBITMAP picture, int x, int y, int width, int height) {
  PictureArgs args = {picture, x, y, width, height};
  SendMessageW(panel, kPanelDrawPicture, 0, LPARAM(&args));
}

// The panel fills the local vector before SendMessageW returns. The pointer has meaning only
// inside this process.
std::vector<uint8_t> PanelPictureAsBmp(HWND panel) {
  std::vector<uint8_t> bytes;
  SendMessageW(panel, kPanelGetPicture, 0, LPARAM(&bytes));
  return bytes;
}

void PanelSetBackgroundPicture(HWND panel, const std::vector<uint8_t>& bmp) {
  SendMessageW(panel, kPanelSetBackground, 0, LPARAM(&bmp));
}

std::vector<uint8_t> PanelBackgroundPicture(HWND panel) {
  std::vector<uint8_t> bytes;
  SendMessageW(panel, kPanelGetBackground, 0, LPARAM(&bytes));
  return bytes;
}

void PanelClear(HWND panel) { SendMessageW(panel, kPanelClear, 0, 0); }

void PanelRepaintNow(HWND panel) { SendMessageW(panel, kPanelRepaintNow, 0, 0); }
