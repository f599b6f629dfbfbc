// A display's scale: the dots per inch of the monitor that a window is on,
// against the 96 of 100%. Every size and place of a window is written for
// 100% and goes through Px at the window's scale; at 96 nothing changes.
#pragma once

struct DisplayScale {
  static constexpr int kBaseDpi = 96;
  int dpi = kBaseDpi;

  bool IsBase() const { return dpi == kBaseDpi; }
  // A length or a coordinate written for 100%, at this scale (rounded to the
  // nearest pixel, halves away from zero, the same for either sign).
  int Px(int base) const {
    const long long scaled = static_cast<long long>(base < 0 ? -base : base) * dpi + kBaseDpi / 2;
    const int px = static_cast<int>(scaled / kBaseDpi);
    return base < 0 ? -px : px;
  }
  // A length or a coordinate of the display, in the 100% layout's units
  // (rounded to the nearest; the inverse of Px within one pixel).
  int Base(int px) const {
    if (dpi <= 0) return px;
    const long long scaled = static_cast<long long>(px < 0 ? -px : px) * kBaseDpi + dpi / 2;
    const int base = static_cast<int>(scaled / dpi);
    return px < 0 ? -base : base;
  }
  // The scale as a percentage of 100% (125, 150, 200).
  int Percent() const { return (dpi * 100 + kBaseDpi / 2) / kBaseDpi; }
};
