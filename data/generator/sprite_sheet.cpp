// The sprite sheet: every fixed piece of the skinned frame in one RGBA picture.
// Cells (x, y, width, height): banner gloss (0, 0, 150, 90), drawn on to x 179;
// status strip (180, 0, 20, 26); size grip (180, 26, 12, 12); frame (0, 90, 60, 52);
// tab hot glow (60, 90, 60, 52); tab pressed glow (120, 90, 60, 52); caption
// buttons in rows y 145 (normal), 165 (hot), 185 (pressed), 19 high, columns at
// x 0, 27, ..., 135 (27 wide) and the close column at 162 (40 wide); logo
// (0, 205, 172, 50). Everything else is transparent.
#include <cmath>
#include <vector>

#include "data/generator/pictures.h"
#include "data/generator/shapes.h"

namespace pictures {
namespace {

const int kCellHeight = 52;
const int kButtonHeight = 19;
const int kButtonRows[] = {145, 165, 185};  // normal, hot, pressed
const int kCloseColumn = 162;

// an alpha given in 0..255 steps, exactly
Rgba White(double alpha255) { return {1, 1, 1, std::floor(alpha255 + 0.5) / 255.0}; }

void DrawBannerGloss(Canvas& sheet) {
  // alpha 128 in row 0, falling evenly to 0 in row 89
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 180; ++x) sheet.Set(x, y, White(128.0 * (89 - y) / 89));
}

void DrawStatusStrip(Canvas& sheet) {
  // alpha 77 in row 0, falling evenly to 20 in row 25
  for (int y = 0; y < 26; ++y)
    for (int x = 180; x < 200; ++x) sheet.Set(x, y, White(77 - 57.0 * y / 25));
}

void DrawSizeGrip(Canvas& sheet) {
  // three ridges along the anti-diagonals of the lower-right triangle, each a
  // white line (lit from the top left) beside a dark grey one
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      int diagonal = x + y;
      for (int ridge = 0; ridge < 3; ++ridge) {
        if (diagonal == 12 + 4 * ridge) sheet.Set(180 + x, 26 + y, Rgb(255, 255, 255, 230));
        if (diagonal == 13 + 4 * ridge) sheet.Set(180 + x, 26 + y, Rgb(72, 76, 82, 210));
      }
    }
}

// The rounded two-pixel outline of the frame and tab cells: an outer black line
// at alpha 102, an inner white line at alpha 128, corners rounded within 3 px.
// Returns the shape inside the outline.
Sdf DrawCellOutline(Canvas& sheet, int x, int y, int w, int h) {
  Sdf outer = RoundBox(x, y, x + w, y + h, 3);
  Sdf middle = RoundBox(x + 1, y + 1, x + w - 1, y + h - 1, 2);
  Sdf inner = RoundBox(x + 2, y + 2, x + w - 2, y + h - 2, 1);
  sheet.Fill(Subtract(outer, middle), Rgb(0, 0, 0, 102), x, y, x + w, y + h);
  sheet.Fill(Subtract(middle, inner), Rgb(255, 255, 255, 128), x, y, x + w, y + h);
  return inner;
}

void DrawFrameCell(Canvas& sheet) { DrawCellOutline(sheet, 0, 90, 60, kCellHeight); }

void DrawTabGlow(Canvas& sheet, int x, bool pressed) {
  const int y = 90, w = 60, h = kCellHeight;
  Sdf inside = RoundBox(x + 2, y + 2, x + w - 2, y + h - 2, 1);
  double cx = x + w / 2.0;
  sheet.Fill(
      inside,
      [&](double px, double py) {
        double t = (py - y) / h;
        double alpha;
        if (pressed) {
          // brightest at the top, fading downwards, with a glassy step half-way
          alpha = 0.50 - 0.30 * t + 0.10 * (1 - SmoothStep(0.42, 0.5, t));
        } else {
          // bright near the top and bottom edges, a soft glow rising from the bottom
          double edges = 0.34 * (1 - SmoothStep(0, 0.3, t)) + 0.26 * SmoothStep(0.65, 1, t);
          double dx = (px - cx) / (w * 0.55), dy = (py - (y + h)) / (h * 0.6);
          double glow = 0.22 * (1 - SmoothStep(0, 1, std::sqrt(dx * dx + dy * dy)));
          alpha = 0.12 + edges + glow;
        }
        return Rgba{0.94, 0.97, 1, alpha};
      },
      x, y, x + w, y + h);
  DrawCellOutline(sheet, x, y, w, h);
}

// ---- caption buttons ----

// glass gradients (top, end of upper half, start of lower half, bottom), the
// highlight inside the outline and the light rising from the bottom edge
struct Glass {
  Rgba top, upperEnd, lowerStart, bottom, highlight, glow;
};

// normal, hot, pressed
const Glass kFaces[] = {
    {Rgb(255, 255, 255, 120), Rgb(246, 249, 252, 86), Rgb(205, 214, 226, 70), Rgb(228, 236, 245, 110),
     Rgb(255, 255, 255, 120), Rgb(255, 255, 255, 40)},
    {Rgb(255, 255, 255, 200), Rgb(244, 249, 255, 165), Rgb(196, 222, 248, 150), Rgb(220, 238, 255, 200),
     Rgb(255, 255, 255, 170), Rgb(210, 240, 255, 170)},
    {Rgb(120, 140, 170, 190), Rgb(150, 170, 196, 170), Rgb(105, 130, 165, 175), Rgb(140, 170, 205, 195),
     Rgb(255, 255, 255, 70), Rgb(170, 215, 255, 120)},
};
// the close face: grey like the others, red when hot, darker red when pressed
const Glass kCloseFaces[] = {
    kFaces[0],
    {Rgb(244, 156, 140, 245), Rgb(228, 100, 84, 245), Rgb(199, 43, 27, 245), Rgb(224, 82, 52, 245),
     Rgb(255, 255, 255, 170), Rgb(255, 196, 150, 200)},
    {Rgb(140, 42, 30, 250), Rgb(166, 52, 36, 250), Rgb(120, 18, 8, 250), Rgb(156, 38, 18, 250),
     Rgb(255, 255, 255, 70), Rgb(230, 110, 70, 150)},
};

const Rgba kButtonOutline = Rgb(16, 24, 38, 165);

void DrawButtonFace(Canvas& sheet, int x, int y, int w, const Glass& s, bool sunken) {
  const int h = kButtonHeight;
  Sdf outer = RoundBox(x, y, x + w, y + h, 2, 2, 4, 4);
  Sdf middle = RoundBox(x + 1, y + 1, x + w - 1, y + h - 1, 1, 1, 3, 3);
  Sdf inner = RoundBox(x + 2, y + 2, x + w - 2, y + h - 2, 0, 0, 2, 2);
  double split = y + h / 2.0;
  sheet.Fill(
      middle,
      [&](double, double py) {
        if (py < split) return Mix(s.top, s.upperEnd, (py - y) / (split - y));
        return Mix(s.lowerStart, s.bottom, (py - split) / (y + h - split));
      },
      x, y, x + w, y + h);
  // a soft light rising from the bottom edge
  double cx = x + w / 2.0;
  sheet.Fill(
      middle,
      [&](double px, double py) {
        double dx = (px - cx) / (w * 0.5), dy = (py - (y + h)) / (h * 0.55);
        return WithAlpha(s.glow, s.glow.a * (1 - SmoothStep(0, 1, std::sqrt(dx * dx + dy * dy))));
      },
      x, y, x + w, y + h);
  if (sunken)  // a shadow under the top edge
    sheet.Fill(
        inner,
        [&](double, double py) {
          return Rgba{0, 0.02, 0.08, 0.35 * (1 - SmoothStep(y + 1, y + 5, py))};
        },
        x, y, x + w, y + h);
  sheet.Fill(
      Subtract(middle, inner),
      [&](double, double py) { return WithAlpha(s.highlight, s.highlight.a * (1 - 0.5 * (py - y) / h)); }, x,
      y, x + w, y + h);
  sheet.Fill(Subtract(outer, middle), kButtonOutline, x, y, x + w, y + h);
}

// The white symbols, in the cell's own coordinates, drawn in order over a dark
// halo each, so they stand out on light and dark faces alike.
std::vector<Sdf> ButtonSymbol(int column) {
  switch (column) {
    case 0: {  // help: a speech bubble
      Sdf bubble = Union(RoundBox(7, 4, 20, 12, 3), Polygon({{9, 10}, {13, 10}, {8, 15.5}}));
      Sdf dots = Union(Box(9.5, 7, 11.5, 9), Union(Box(12.5, 7, 14.5, 9), Box(15.5, 7, 17.5, 9)));
      return {Subtract(bubble, dots)};
    }
    case 1: {  // a list with lines of text
      Sdf rows = Box(8, 4, 10, 6);
      for (int i = 1; i < 3; ++i) rows = Union(rows, Box(8, 4 + 4 * i, 10, 6 + 4 * i));
      rows = Union(rows, Union(Box(11.5, 4, 19, 6), Box(11.5, 8, 19, 10)));
      return {Union(rows, Box(11.5, 12, 17, 14))};
    }
    case 2: {  // main menu: a page with a small arrow in its corner
      Sdf page = Subtract(Polygon({{8, 3}, {13, 3}, {17, 7}, {17, 15}, {8, 15}}),
                          Polygon({{13, 3.6}, {13, 7}, {16.4, 7}}));
      return {page, Polygon({{13.5, 11}, {21.5, 11}, {17.5, 15.5}})};
    }
    case 3:  // minimise: a short bar
      return {Box(9, 11, 18, 14)};
    case 4:  // maximise: one square
      return {Subtract(Box(9, 4, 18, 14), Box(10, 6, 17, 13))};
    case 5: {  // restore: two overlapping squares
      Sdf front = Box(8, 7, 16, 15);
      Sdf back = Subtract(Subtract(Box(11, 3, 19, 11), Box(12, 5, 18, 10)), Grow(front, 1));
      return {back, Subtract(front, Box(9, 9, 15, 14))};
    }
    default:  // close: a diagonal cross in the 40-wide column
      return {Union(Stroke(16, 5.5, 24, 13.5, 2.6), Stroke(24, 5.5, 16, 13.5, 2.6))};
  }
}

void DrawButtonSymbol(Canvas& sheet, int column, int x, int y, int w) {
  for (const Sdf& layer : ButtonSymbol(column)) {
    Sdf placed = Move(layer, x, y);
    sheet.Halo(placed, Rgb(0, 8, 20, 120), 0.4, 1.6, x, y, x + w, y + kButtonHeight);
    sheet.Fill(placed, Rgb(255, 255, 255), x, y, x + w, y + kButtonHeight);
  }
}

void DrawCaptionButtons(Canvas& sheet) {
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 7; ++column) {
      bool close = column == 6;
      int x = close ? kCloseColumn : 27 * column, w = close ? 40 : 27;
      DrawButtonFace(sheet, x, kButtonRows[row], w, (close ? kCloseFaces : kFaces)[row],
                     /*sunken=*/row == 2);
      DrawButtonSymbol(sheet, column, x, kButtonRows[row], w);
    }
}

// ---- logo: "Qelvo" in round strokes ----

Sdf Ring(double cx, double cy, double rx, double ry, double width) {
  Sdf e = Ellipse(cx, cy, rx, ry);
  return [=](double x, double y) { return std::fabs(e(x, y)) - width / 2; };
}

Sdf LogoLettering(double x0, double baseline) {
  const double stroke = 5.5;
  double b = baseline;
  Sdf q = Union(Ring(x0 + 16, b - 16, 13.5, 15, stroke), Stroke(x0 + 20, b - 6, x0 + 31, b + 3, stroke));
  double ex = x0 + 46;
  Sdf e = Subtract(Ring(ex, b - 11, 10, 10.5, stroke), Box(ex + 1, b - 10, ex + 14, b - 4.5));
  e = Union(e, Stroke(ex - 9, b - 12, ex + 9, b - 12, 4.5));
  Sdf l = Stroke(x0 + 66, b - 31, x0 + 66, b - 1, stroke);
  Sdf v = Strokes({{x0 + 76, b - 20}, {x0 + 84.5, b - 1.5}, {x0 + 93, b - 20}}, stroke);
  Sdf o = Ring(x0 + 110, b - 11, 10, 10.5, stroke);
  return Union(q, Union(e, Union(l, Union(v, o))));
}

void DrawLogo(Canvas& sheet) {
  const int x = 0, y = 205, w = 172, h = 50;
  Sdf text = LogoLettering(x + 12, y + 40);
  sheet.Halo(Move(text, 2, 2.5), Rgb(0, 10, 30, 80), 0.5, 3.5, x, y, x + w, y + h);
  sheet.Halo(text, Rgb(8, 30, 70, 170), 0.6, 1.6, x, y, x + w, y + h);
  sheet.Fill(
      text,
      [&](double, double py) {
        double t = (py - (y + 8)) / 34;
        return t < 0.5 ? Mix(Rgb(255, 255, 255), Rgb(232, 244, 255), t * 2)
                       : Mix(Rgb(190, 222, 252), Rgb(226, 242, 255), (t - 0.5) * 2);
      },
      x, y, x + w, y + h);
  // a small phone glyph after the lettering
  Sdf phone =
      Subtract(RoundBox(x + 146, y + 10, x + 162, y + 40, 3), Box(x + 148.5, y + 14, x + 159.5, y + 33));
  phone = Union(phone, Box(x + 150, y + 16, x + 158, y + 31));
  sheet.Halo(Move(phone, 2, 2.5), Rgb(0, 10, 30, 80), 0.5, 3.5, x, y, x + w, y + h);
  sheet.Halo(phone, Rgb(8, 30, 70, 170), 0.6, 1.6, x, y, x + w, y + h);
  sheet.Fill(phone, Rgb(240, 248, 255), x, y, x + w, y + h);
}

}  // namespace

Canvas SpriteSheet() {
  Canvas sheet(205, 260);
  DrawBannerGloss(sheet);
  DrawStatusStrip(sheet);
  DrawSizeGrip(sheet);
  DrawFrameCell(sheet);
  DrawTabGlow(sheet, 60, false);
  DrawTabGlow(sheet, 120, true);
  DrawCaptionButtons(sheet);
  DrawLogo(sheet);
  return sheet;
}

}  // namespace pictures
