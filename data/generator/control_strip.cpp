// The control picture strip, 160 x 55, opaque: push buttons (y 0, 40 x 23:
// normal, hot, pressed, disabled at x 0, 40, 80, 120), check boxes (y 25) and
// radio buttons (y 40), 15 x 15 each at x = 15 k: k 0-3 unchecked normal, hot,
// pressed, disabled, k 4-7 checked. Magenta wherever no picture is, the
// colour the check and radio cells are copied transparently with.
#include "data/generator/pictures.h"
#include "data/generator/shapes.h"

namespace pictures {
namespace {

enum State { kNormal, kHot, kPressed, kDisabled };

const Rgba kMagenta = Rgb(255, 0, 255);
// the skinned window's face colour: the push buttons are copied opaque onto
// it, so their rounded corners are blended with it
const Rgba kFace = Rgb(226, 237, 241);

struct Look {
  Rgba border, top, upperEnd, lowerStart, bottom, light;
};

Look ButtonLook(State state) {
  switch (state) {
    case kHot:
      return {Rgb(60, 127, 177),  Rgb(236, 247, 253), Rgb(219, 241, 252),
              Rgb(190, 230, 253), Rgb(168, 218, 246), Rgb(255, 255, 255, 190)};
    case kPressed:
      return {Rgb(16, 138, 196),  Rgb(218, 240, 252), Rgb(194, 228, 246),
              Rgb(150, 208, 239), Rgb(112, 186, 226), Rgb(255, 255, 255, 70)};
    case kDisabled:
      return {Rgb(178, 183, 186), Rgb(246, 246, 246), Rgb(244, 244, 244),
              Rgb(240, 240, 240), Rgb(238, 238, 238), Rgb(255, 255, 255, 150)};
    default:
      return {Rgb(112, 112, 112), Rgb(252, 252, 252), Rgb(240, 240, 240),
              Rgb(224, 224, 224), Rgb(210, 210, 210), Rgb(255, 255, 255, 200)};
  }
}

Paint GlassGradient(const Look& look, double y0, double y1) {
  double split = (y0 + y1) / 2;
  return [=](double, double y) {
    if (y < split) return Mix(look.top, look.upperEnd, (y - y0) / (split - y0));
    return Mix(look.lowerStart, look.bottom, (y - split) / (y1 - split));
  };
}

void DrawPushButton(Canvas& strip, int x, State state) {
  const int w = 40, h = 23;
  Look look = ButtonLook(state);
  strip.Fill(Box(x, 0, x + w, h), kFace, x, 0, x + w, h);
  Sdf outer = RoundBox(x, 0, x + w, h, 3);
  Sdf inside = RoundBox(x + 1, 1, x + w - 1, h - 1, 2);
  strip.Fill(outer, look.border, x, 0, x + w, h);
  strip.Fill(inside, GlassGradient(look, 1, h - 1), x, 0, x + w, h);
  strip.Fill(Rim(inside, 1), look.light, x, 0, x + w, h);
  if (state == kPressed)  // pushed in: a shadow under the top edge
    strip.Fill(
        inside,
        [](double, double y) {
          return Rgba{0, 0.1, 0.2, 0.22 * (1 - SmoothStep(1, 5, y))};
        },
        x, 0, x + w, h);
}

// The check and radio cells are drawn on their own, then put onto the strip:
// pixels mostly covered are blended with the face colour, the rest is magenta,
// so a transparent copy shows smooth edges without a pink fringe.
void PlaceSmallCell(Canvas& strip, const Canvas& cell, int x, int y) {
  for (int cy = 0; cy < cell.Height(); ++cy)
    for (int cx = 0; cx < cell.Width(); ++cx) {
      const Rgba& c = cell.At(cx, cy);
      if (c.a < 0.5) {
        strip.Set(x + cx, y + cy, kMagenta);
      } else {
        strip.Set(x + cx, y + cy, kFace);
        strip.Blend(x + cx, y + cy, c);
      }
    }
}

// a check box or radio button: border, field (top, bottom), sunken well (top-left, bottom-right)
struct BoxLook {
  Rgba border, fieldTop, fieldBottom, wellTop, wellBottom;
};

BoxLook BoxLookFor(State state) {
  switch (state) {
    case kHot:
      return {Rgb(51, 136, 204), Rgb(236, 248, 255), Rgb(222, 243, 255), Rgb(177, 219, 250),
              Rgb(232, 246, 255)};
    case kPressed:
      return {Rgb(0, 132, 190), Rgb(216, 240, 252), Rgb(196, 230, 248), Rgb(112, 190, 236),
              Rgb(204, 236, 252)};
    case kDisabled:
      return {Rgb(190, 192, 194), Rgb(246, 246, 246), Rgb(242, 242, 242), Rgb(230, 230, 230),
              Rgb(240, 240, 240)};
    default:
      return {Rgb(128, 130, 134), Rgb(255, 255, 255), Rgb(244, 244, 244), Rgb(196, 200, 206),
              Rgb(246, 247, 248)};
  }
}

Canvas CheckBox(State state, bool checked) {
  Canvas cell(15, 15);
  BoxLook look = BoxLookFor(state);
  cell.Fill(Box(1, 1, 14, 14), look.border, 0, 0, 15, 15);
  cell.Fill(
      Box(2, 2, 13, 13), [&](double, double y) { return Mix(look.fieldTop, look.fieldBottom, (y - 2) / 11); },
      0, 0, 15, 15);
  cell.Fill(
      Box(3, 3, 12, 12),
      [&](double x, double y) { return Mix(look.wellTop, look.wellBottom, ((x - 3) + (y - 3)) / 18); }, 0, 0,
      15, 15);
  if (checked) {
    Sdf tick = Strokes({{4.2, 7.6}, {6.6, 10.2}, {11.0, 4.4}}, 2.1);
    if (state == kDisabled) {
      cell.Fill(tick, Rgb(150, 152, 154), 0, 0, 15, 15);
    } else {
      cell.Halo(tick, Rgb(255, 255, 255, 140), 0.3, 1.0, 0, 0, 15, 15);
      cell.Fill(
          tick, [](double, double y) { return Mix(Rgb(58, 178, 62), Rgb(18, 118, 30), (y - 4) / 7); }, 0, 0,
          15, 15);
    }
  }
  return cell;
}

Canvas RadioButton(State state, bool checked) {
  Canvas cell(15, 15);
  BoxLook look = BoxLookFor(state);
  cell.Fill(Circle(7.5, 7.5, 6.5), look.border, 0, 0, 15, 15);
  cell.Fill(
      Circle(7.5, 7.5, 5.5),
      [&](double, double y) { return Mix(look.fieldTop, look.fieldBottom, (y - 2) / 11); }, 0, 0, 15, 15);
  cell.Fill(
      Circle(7.5, 7.5, 4.4),
      [&](double x, double y) { return Mix(look.wellTop, look.wellBottom, ((x - 3) + (y - 3)) / 18); }, 0, 0,
      15, 15);
  if (checked) {
    Sdf dot = Circle(7.5, 7.5, 2.9);
    if (state == kDisabled) {
      cell.Fill(dot, Rgb(150, 152, 154), 0, 0, 15, 15);
    } else {
      cell.Fill(
          dot, [](double, double y) { return Mix(Rgb(96, 206, 96), Rgb(16, 120, 32), (y - 4.6) / 5.8); }, 0,
          0, 15, 15);
      cell.Fill(Circle(6.8, 6.4, 1.1), Rgb(255, 255, 255, 150), 0, 0, 15, 15);
    }
  }
  return cell;
}

}  // namespace

Canvas ControlStrip() {
  Canvas strip(160, 55);
  strip.Fill(Box(0, 0, 160, 55), kMagenta, 0, 0, 160, 55);
  for (int state = kNormal; state <= kDisabled; ++state) {
    DrawPushButton(strip, 40 * state, State(state));
    for (int checked = 0; checked < 2; ++checked) {
      int x = 15 * (state + 4 * checked);
      PlaceSmallCell(strip, CheckBox(State(state), checked), x, 25);
      PlaceSmallCell(strip, RadioButton(State(state), checked), x, 40);
    }
  }
  return strip;
}

}  // namespace pictures
