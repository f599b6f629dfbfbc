#include "home_screen.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace phone {

namespace {

// Sizes below are for a 1080 x 2400 screen and scale with the picture.
constexpr double kBaseWidth = 1080, kBaseHeight = 2400;

struct Colour {
  double r, g, b;  // 0..255
};

Colour Hex(uint32_t rgb) { return {double(rgb >> 16), double((rgb >> 8) & 0xFF), double(rgb & 0xFF)}; }
Colour Mix(Colour a, Colour b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Colour Scale(Colour c, double f) { return {c.r * f, c.g * f, c.b * f}; }

const Colour kWhite = {255, 255, 255};
const Colour kBlack = {0, 0, 0};

class Painter {
 public:
  explicit Painter(RgbPicture& picture) : p_(picture), w_(int(picture.width)), h_(int(picture.height)) {}

  void Blend(int x, int y, Colour c, double alpha) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || alpha <= 0) return;
    alpha = std::min(alpha, 1.0);
    uint8_t* px = &p_.rgb[(size_t(y) * w_ + x) * 3];
    const double channel[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) px[i] = uint8_t(std::lround(px[i] + (std::clamp(channel[i], 0.0, 255.0) - px[i]) * alpha));
  }

  // A rectangle of whole pixels (the pixel font's dots, bars).
  void Rect(double x0, double y0, double x1, double y1, Colour c, double alpha = 1) {
    int ix0 = int(std::lround(x0)), iy0 = int(std::lround(y0)), ix1 = int(std::lround(x1)), iy1 = int(std::lround(y1));
    for (int y = std::max(iy0, 0); y < std::min(iy1, h_); ++y)
      for (int x = std::max(ix0, 0); x < std::min(ix1, w_); ++x) Blend(x, y, c, alpha);
  }

  // A box with rounded corners, edges smoothed, its colour going from `top` to
  // `bottom` down the box.
  void RoundRect(double x0, double y0, double x1, double y1, double r, Colour top, Colour bottom, double alpha = 1) {
    double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
    r = std::min({r, hx, hy});
    for (int y = std::max(int(std::floor(y0)), 0); y < std::min(int(std::ceil(y1)), h_); ++y) {
      Colour c = Mix(top, bottom, (y + 0.5 - y0) / std::max(1.0, y1 - y0));
      for (int x = std::max(int(std::floor(x0)), 0); x < std::min(int(std::ceil(x1)), w_); ++x) {
        double qx = std::abs(x + 0.5 - cx) - (hx - r), qy = std::abs(y + 0.5 - cy) - (hy - r);
        double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
        Blend(x, y, c, alpha * std::clamp(0.5 - outside, 0.0, 1.0));
      }
    }
  }
  void RoundRect(double x0, double y0, double x1, double y1, double r, Colour c, double alpha = 1) {
    RoundRect(x0, y0, x1, y1, r, c, c, alpha);
  }

  // A circle's outline, `thick` wide, edges smoothed.
  void Ring(double cx, double cy, double r, double thick, Colour c, double alpha = 1) {
    double reach = r + thick / 2 + 1;
    for (int y = std::max(int(std::floor(cy - reach)), 0); y < std::min(int(std::ceil(cy + reach)), h_); ++y)
      for (int x = std::max(int(std::floor(cx - reach)), 0); x < std::min(int(std::ceil(cx + reach)), w_); ++x) {
        double d = std::abs(std::hypot(x + 0.5 - cx, y + 0.5 - cy) - r) - thick / 2;
        Blend(x, y, c, alpha * std::clamp(0.5 - d, 0.0, 1.0));
      }
  }

  // A disc; `soft` widens its edge into a gentle fade.
  void Disc(double cx, double cy, double r, Colour c, double alpha = 1, double soft = 1) {
    double reach = r + soft;
    for (int y = std::max(int(std::floor(cy - reach)), 0); y < std::min(int(std::ceil(cy + reach)), h_); ++y)
      for (int x = std::max(int(std::floor(cx - reach)), 0); x < std::min(int(std::ceil(cx + reach)), w_); ++x) {
        double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) - r;
        Blend(x, y, c, alpha * std::clamp(0.5 - d / soft, 0.0, 1.0));
      }
  }

 private:
  RgbPicture& p_;
  int w_, h_;
};

// The pixel font: 5 x 7 dots a character, '1' a dot, rows top to bottom.
struct Glyph {
  char c;
  const char* rows[7];
};
const Glyph kFont[] = {
    {'0', {"01110", "10001", "10011", "10101", "11001", "10001", "01110"}},
    {'1', {"00100", "01100", "00100", "00100", "00100", "00100", "01110"}},
    {'2', {"01110", "10001", "00001", "00010", "00100", "01000", "11111"}},
    {'3', {"11111", "00010", "00100", "00010", "00001", "10001", "01110"}},
    {'4', {"00010", "00110", "01010", "10010", "11111", "00010", "00010"}},
    {'5', {"11111", "10000", "11110", "00001", "00001", "10001", "01110"}},
    {'6', {"00110", "01000", "10000", "11110", "10001", "10001", "01110"}},
    {'7', {"11111", "00001", "00010", "00100", "01000", "01000", "01000"}},
    {'8', {"01110", "10001", "10001", "01110", "10001", "10001", "01110"}},
    {'9', {"01110", "10001", "10001", "01111", "00001", "00010", "01100"}},
    {':', {"00000", "01100", "01100", "00000", "01100", "01100", "00000"}},
    {',', {"00000", "00000", "00000", "00000", "01100", "00100", "01000"}},
    {'%', {"11000", "11001", "00010", "00100", "01000", "10011", "00011"}},
    {'A', {"01110", "10001", "10001", "11111", "10001", "10001", "10001"}},
    {'B', {"11110", "10001", "10001", "11110", "10001", "10001", "11110"}},
    {'C', {"01110", "10001", "10000", "10000", "10000", "10001", "01110"}},
    {'D', {"11100", "10010", "10001", "10001", "10001", "10010", "11100"}},
    {'E', {"11111", "10000", "10000", "11110", "10000", "10000", "11111"}},
    {'F', {"11111", "10000", "10000", "11110", "10000", "10000", "10000"}},
    {'G', {"01110", "10001", "10000", "10111", "10001", "10001", "01111"}},
    {'H', {"10001", "10001", "10001", "11111", "10001", "10001", "10001"}},
    {'I', {"01110", "00100", "00100", "00100", "00100", "00100", "01110"}},
    {'J', {"00111", "00010", "00010", "00010", "00010", "10010", "01100"}},
    {'K', {"10001", "10010", "10100", "11000", "10100", "10010", "10001"}},
    {'L', {"10000", "10000", "10000", "10000", "10000", "10000", "11111"}},
    {'M', {"10001", "11011", "10101", "10101", "10001", "10001", "10001"}},
    {'N', {"10001", "10001", "11001", "10101", "10011", "10001", "10001"}},
    {'O', {"01110", "10001", "10001", "10001", "10001", "10001", "01110"}},
    {'P', {"11110", "10001", "10001", "11110", "10000", "10000", "10000"}},
    {'Q', {"01110", "10001", "10001", "10001", "10101", "10010", "01101"}},
    {'R', {"11110", "10001", "10001", "11110", "10100", "10010", "10001"}},
    {'S', {"01111", "10000", "10000", "01110", "00001", "00001", "11110"}},
    {'T', {"11111", "00100", "00100", "00100", "00100", "00100", "00100"}},
    {'U', {"10001", "10001", "10001", "10001", "10001", "10001", "01110"}},
    {'V', {"10001", "10001", "10001", "10001", "10001", "01010", "00100"}},
    {'W', {"10001", "10001", "10001", "10101", "10101", "10101", "01010"}},
    {'X', {"10001", "10001", "01010", "00100", "01010", "10001", "10001"}},
    {'Y', {"10001", "10001", "01010", "00100", "00100", "00100", "00100"}},
    {'Z', {"11111", "00001", "00010", "00100", "01000", "10000", "11111"}},
};

const Glyph* FindGlyph(char c) {
  for (const Glyph& g : kFont)
    if (g.c == c) return &g;
  return nullptr;  // a blank
}

// Width of a text in pixels: 5 dots a character and one between characters.
double TextWidth(const std::string& text, double dot) { return text.empty() ? 0 : (text.size() * 6.0 - 1) * dot; }

void Text(Painter& paint, const std::string& text, double x, double y, double dot, Colour c, double alpha = 1) {
  for (size_t i = 0; i < text.size(); ++i) {
    const Glyph* g = FindGlyph(text[i]);
    if (!g) continue;
    double left = x + i * 6 * dot;
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col)
        if (g->rows[row][col] == '1')
          paint.Rect(left + col * dot, y + row * dot, left + (col + 1) * dot, y + (row + 1) * dot, c, alpha);
  }
}

void CentredText(Painter& paint, const std::string& text, double cx, double y, double dot, Colour c, double alpha = 1) {
  Text(paint, text, cx - TextWidth(text, dot) / 2, y, dot, c, alpha);
}

struct App {
  const char* name;
  uint32_t colour;
  int sign;  // which white sign is drawn on the icon
};

// Four rows of four on the home page, then the dock's four.
const App kApps[] = {
    {"CALENDAR", 0x3F7DE8, 4}, {"CLOCK", 0x2B2D42, 7},    {"WEATHER", 0x29B6F6, 5}, {"NOTES", 0xF9C22E, 2},
    {"MAPS", 0x34A853, 1},     {"MUSIC", 0xE5396F, 3},    {"PHOTOS", 0xFF8A3D, 0},  {"VIDEO", 0xC0392B, 3},
    {"FILES", 0x5C6BC0, 4},    {"STORE", 0x00A884, 6},    {"WALLET", 0x6D4C41, 2},  {"GAMES", 0x8E44AD, 6},
    {"RADIO", 0xD35400, 1},    {"CONTACTS", 0x16A085, 0}, {"MAIL", 0xE74C3C, 2},    {"SETTINGS", 0x607D8B, 7},
    {"PHONE", 0x2ECC71, 6},    {"MESSAGES", 0x3498DB, 5}, {"BROWSER", 0xF39C12, 1}, {"CAMERA", 0x455A64, 0},
};

// The white sign on an icon whose box is (x, y, size): a lens, a ring, lines,
// a play mark, a grid of squares, a cloud, a grid of dots or a clock face.
void Sign(Painter& paint, int sign, double x, double y, double size) {
  double cx = x + size / 2, cy = y + size / 2, u = size / 16;
  switch (sign) {
    case 0:  // lens
      paint.Ring(cx, cy, 4.2 * u, 1.6 * u, kWhite);
      paint.Disc(cx, cy, 1.8 * u, kWhite);
      break;
    case 1:  // ring with a dot
      paint.Ring(cx, cy, 4.75 * u, 1.5 * u, kWhite);
      paint.Disc(cx + 1.6 * u, cy - 1.6 * u, 1.3 * u, kWhite);
      break;
    case 2:  // lines of text
      for (int i = 0; i < 3; ++i)
        paint.RoundRect(cx - 5 * u, cy - 4.2 * u + i * 3.4 * u, cx + (i == 2 ? 1.5 : 5) * u, cy - 2.6 * u + i * 3.4 * u,
                        0.8 * u, kWhite);
      break;
    case 3:  // play mark: rows narrowing to a point
      for (double yy = -4.5 * u; yy < 4.5 * u; yy += 1) {
        double reach = 8 * u * (1 - std::abs(yy + 0.5) / (4.5 * u));
        paint.Rect(cx - 3 * u, cy + yy, cx - 3 * u + reach, cy + yy + 1, kWhite);
      }
      break;
    case 4:  // four squares
      for (int i = 0; i < 4; ++i) {
        double sx = cx + (i % 2 ? 0.6 : -4.6) * u, sy = cy + (i / 2 ? 0.6 : -4.6) * u;
        paint.RoundRect(sx, sy, sx + 4 * u, sy + 4 * u, 1 * u, kWhite, i == 3 ? 0.6 : 1);
      }
      break;
    case 5:  // cloud
      paint.Disc(cx - 2.4 * u, cy + 0.6 * u, 2.6 * u, kWhite);
      paint.Disc(cx + 0.6 * u, cy - 1.2 * u, 3.4 * u, kWhite);
      paint.Disc(cx + 3.2 * u, cy + 1.0 * u, 2.2 * u, kWhite);
      paint.RoundRect(cx - 5 * u, cy + 0.6 * u, cx + 5.4 * u, cy + 3.2 * u, 1.3 * u, kWhite);
      break;
    case 6:  // dots
      for (int i = 0; i < 9; ++i) paint.Disc(cx + (i % 3 - 1) * 3.6 * u, cy + (i / 3 - 1) * 3.6 * u, 1.2 * u, kWhite);
      break;
    default:  // clock face
      paint.Ring(cx, cy, 5 * u, 1 * u, kWhite);
      paint.RoundRect(cx - 0.5 * u, cy - 3.6 * u, cx + 0.5 * u, cy + 0.5 * u, 0.5 * u, kWhite);
      paint.RoundRect(cx - 0.5 * u, cy - 0.5 * u, cx + 2.8 * u, cy + 0.5 * u, 0.5 * u, kWhite);
      break;
  }
}

// An app icon: a rounded square, lighter at its top, with a faint shadow and its sign.
void Icon(Painter& paint, const App& app, double x, double y, double size) {
  Colour c = Hex(app.colour);
  double r = size * 0.26;
  paint.RoundRect(x + size * 0.02, y + size * 0.05, x + size * 1.02, y + size * 1.05, r, kBlack, 0.18);
  paint.RoundRect(x, y, x + size, y + size, r, Mix(c, kWhite, 0.18), Scale(c, 0.86));
  Sign(paint, app.sign, x, y, size);
}

}  // namespace

HomeScreenLayout HomeLayout(unsigned width, unsigned height) {
  double s = std::min(width / kBaseWidth, height / kBaseHeight);
  HomeScreenLayout l;
  l.statusBarBottom = unsigned(std::lround(90 * s));
  l.dockTop = unsigned(std::lround(height - 390 * s));
  l.dockBottom = unsigned(std::lround(height - 130 * s));
  l.firstIconTop = unsigned(std::lround(620 * s));
  return l;
}

RgbPicture MakeHomeScreen(unsigned width, unsigned height) {
  RgbPicture picture{width, height, std::vector<uint8_t>(size_t(width) * height * 3)};
  const double W = width, H = height, s = std::min(W / kBaseWidth, H / kBaseHeight);
  const HomeScreenLayout layout = HomeLayout(width, height);
  Painter paint(picture);

  // Wallpaper: deep blue at the top through violet to a warm glow at the
  // bottom, leaning a little across, with three soft spots of light.
  const Colour top = Hex(0x1B2360), middle = Hex(0x5B3A8C), bottom = Hex(0xE0776A);
  for (unsigned y = 0; y < height; ++y)
    for (unsigned x = 0; x < width; ++x) {
      double t = std::clamp((y + 0.5) / H + 0.12 * ((x + 0.5) / W - 0.5), 0.0, 1.0);
      Colour c = t < 0.55 ? Mix(top, middle, t / 0.55) : Mix(middle, bottom, (t - 0.55) / 0.45);
      paint.Blend(int(x), int(y), c, 1);
    }
  paint.Disc(W * 0.82, H * 0.22, 260 * s, Hex(0x8FA8FF), 0.22, 220 * s);
  paint.Disc(W * 0.12, H * 0.55, 320 * s, Hex(0xFF9FD0), 0.16, 260 * s);
  paint.Disc(W * 0.70, H * 0.86, 300 * s, Hex(0xFFD28A), 0.20, 240 * s);

  // Status bar: a darker band with the time on the left, signal, charge and battery on the right.
  paint.Rect(0, 0, W, layout.statusBarBottom, kBlack, 0.35);
  const double bar = 90 * s, dot = 5 * s;
  Text(paint, "10:24", 48 * s, (bar - 7 * dot) / 2, dot, kWhite);
  double right = W - 48 * s;
  paint.RoundRect(right - 8 * s, bar / 2 - 8 * s, right, bar / 2 + 8 * s, 3 * s, kWhite);  // battery tip
  paint.RoundRect(right - 66 * s, bar / 2 - 17 * s, right - 8 * s, bar / 2 + 17 * s, 7 * s, kWhite);
  paint.RoundRect(right - 62 * s, bar / 2 - 13 * s, right - 12 * s, bar / 2 + 13 * s, 4 * s, Hex(0x2A2A3A));
  paint.RoundRect(right - 60 * s, bar / 2 - 11 * s, right - 60 * s + 37 * s, bar / 2 + 11 * s, 3 * s, kWhite);
  std::string charge = "82%";
  double chargeLeft = right - 86 * s - TextWidth(charge, 4 * s);
  Text(paint, charge, chargeLeft, (bar - 28 * s) / 2, 4 * s, kWhite);
  for (int i = 0; i < 4; ++i) {
    double x = chargeLeft - 100 * s + i * 16 * s, h = (12 + 8 * i) * s;
    paint.RoundRect(x, bar / 2 + 17 * s - h, x + 10 * s, bar / 2 + 17 * s, 2 * s, kWhite, i == 3 ? 0.45 : 1);
  }

  // The large clock and the date under it.
  CentredText(paint, "10:24", W / 2 + 4 * s, 236 * s, 22 * s, kBlack, 0.22);  // shadow
  CentredText(paint, "10:24", W / 2, 230 * s, 22 * s, kWhite);
  CentredText(paint, "TUE, 14 MAY", W / 2, 430 * s, 5 * s, kWhite, 0.92);

  // Four rows of app icons with their names.
  const double icon = 168 * s, pitch = 300 * s;
  for (int i = 0; i < 16; ++i) {
    double cx = W * (2 * (i % 4) + 1) / 8, y = layout.firstIconTop + (i / 4) * pitch;
    Icon(paint, kApps[i], cx - icon / 2, y, icon);
    CentredText(paint, kApps[i].name, cx, y + icon + 20 * s, 3 * s, kWhite, 0.95);
  }

  // Page dots, the search bar, the dock with its four icons, the gesture bar.
  for (int i = 0; i < 3; ++i) paint.Disc(W / 2 + (i - 1) * 36 * s, H - 590 * s, 8 * s, kWhite, i == 0 ? 1 : 0.45);
  double searchTop = H - 530 * s, searchBottom = H - 420 * s, mid = (searchTop + searchBottom) / 2;
  paint.RoundRect(60 * s, searchTop, W - 60 * s, searchBottom, 55 * s, kWhite, 0.88);
  paint.Ring(130 * s, mid - 5 * s, 16.5 * s, 7 * s, Hex(0x7A7F99));
  for (double d = 0; d < 20 * s; d += 0.5) paint.Disc(145 * s + d, mid + 10 * s + d, 4 * s, Hex(0x7A7F99));
  Text(paint, "SEARCH", 180 * s, mid - 14 * s, 4 * s, Hex(0x7A7F99));
  paint.RoundRect(30 * s, layout.dockTop, W - 30 * s, layout.dockBottom, 64 * s, kWhite, 0.24);
  double dockMid = (layout.dockTop + layout.dockBottom) / 2.0;
  for (int i = 0; i < 4; ++i) Icon(paint, kApps[16 + i], W * (2 * i + 1) / 8 - icon / 2, dockMid - icon / 2, icon);
  paint.RoundRect(W / 2 - 140 * s, H - 67 * s, W / 2 + 140 * s, H - 53 * s, 7 * s, kWhite, 0.85);
  return picture;
}

}  // namespace phone
