// The two icons: the tab icon (a blank page with a folded corner, 32 x 32) and
// the program icon (a phone with a lit screen, 48 x 48).
#include "data/generator/pictures.h"
#include "data/generator/shapes.h"

namespace pictures {

Canvas TabIcon() {
  Canvas icon(32, 32);
  Sdf page = Polygon({{6, 2}, {19, 2}, {26, 9}, {26, 30}, {6, 30}});
  icon.Halo(Move(page, 1, 1.5), Rgb(0, 0, 0, 60), 0, 2, 0, 0, 32, 32);
  icon.Fill(page, Rgb(128, 136, 146), 0, 0, 32, 32);
  icon.Fill(
      Grow(page, -1),
      [](double x, double y) { return Mix(Rgb(255, 255, 255), Rgb(236, 240, 246), (x + y - 8) / 50); }, 0, 0,
      32, 32);
  // the folded corner, lying on the page, with its shadow
  Sdf fold = Polygon({{19, 2}, {19, 9}, {26, 9}});
  icon.Halo(Move(fold, -0.5, 0.8), Rgb(0, 0, 0, 45), 0, 1.5, 7, 2, 26, 12);
  icon.Fill(Grow(fold, 0.5), Rgb(128, 136, 146), 0, 0, 32, 32);
  icon.Fill(
      Grow(fold, -0.5),
      [](double x, double y) {
        return Mix(Rgb(250, 251, 253), Rgb(206, 212, 222), ((x - 19) + (9 - y)) / 10);
      },
      0, 0, 32, 32);
  return icon;
}

Canvas ProgramIcon() {
  Canvas icon(48, 48);
  Sdf body = RoundBox(11, 2, 37, 46, 5.5);
  icon.Halo(Move(body, 1.5, 2), Rgb(0, 0, 0, 90), 0, 3, 0, 0, 48, 48);
  icon.Fill(body, Rgb(14, 16, 22), 0, 0, 48, 48);
  Sdf shell = Grow(body, -1);
  icon.Fill(
      shell,
      [](double x, double y) {
        return Mix(Rgb(92, 100, 114), Rgb(34, 38, 46), (y - 3) / 40 + (x - 12) / 120);
      },
      0, 0, 48, 48);
  icon.Fill(
      Rim(shell, 1), [](double, double y) { return Rgb(200, 208, 220, int(170 - 3 * y)); }, 0, 0, 48, 48);
  // the screen with a few lines of information on it
  Sdf screen = Box(14, 8, 34, 38);
  icon.Fill(Grow(screen, 0.8), Rgb(8, 10, 14), 0, 0, 48, 48);
  icon.Fill(
      screen,
      [](double x, double y) {
        return Mix(Rgb(84, 194, 250), Rgb(16, 86, 196), (y - 8) / 30 + (x - 14) / 100);
      },
      0, 0, 48, 48);
  icon.Fill(Circle(19.5, 14.5, 2.6), Rgb(255, 255, 255, 235), 0, 0, 48, 48);
  icon.Fill(RoundBox(24, 12.5, 31, 14.5, 1), Rgb(255, 255, 255, 220), 0, 0, 48, 48);
  icon.Fill(RoundBox(24, 15.5, 29, 17, 0.75), Rgb(255, 255, 255, 150), 0, 0, 48, 48);
  for (int i = 0; i < 3; ++i)
    icon.Fill(RoundBox(17, 22 + 4.5 * i, i == 2 ? 26 : 31, 24 + 4.5 * i, 1), Rgb(255, 255, 255, 200), 0, 0,
              48, 48);
  // glass reflection across the upper screen
  icon.Fill(Intersect(screen, Polygon({{14, 8}, {34, 8}, {34, 15}, {14, 27}})), Rgb(255, 255, 255, 40), 0, 0,
            48, 48);
  // earpiece and home button
  icon.Fill(RoundBox(20, 4.5, 28, 6, 0.75), Rgb(12, 14, 18), 0, 0, 48, 48);
  icon.Fill(Move(RoundBox(20, 4.5, 28, 6, 0.75), 0, 0.6), Rgb(160, 168, 180, 70), 0, 0, 48, 48);
  icon.Fill(Circle(24, 42, 2.3), Rgb(150, 158, 170), 0, 0, 48, 48);
  icon.Fill(Circle(24, 42, 1.4), Rgb(40, 44, 52), 0, 0, 48, 48);
  return icon;
}

}  // namespace pictures
