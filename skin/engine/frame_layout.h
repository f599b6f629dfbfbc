// Where the parts of a skinned frame go: plain arithmetic on the window size
// W x H, the banner height B and the status strip height S. The sprite sheet
// cells named here are fixed by the sheet's layout.
#pragma once

#include <array>

#include "skin/engine/skin_registry.h"
#include "skin/resources/sprite_sheet.h"

struct Box {
  int x, y, width, height;
  bool operator==(const Box& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

// A linear fade: from `from` (alpha fromAlpha) to `to` (alpha toAlpha), filling `area`.
struct Fade {
  int fromX, fromY, fromAlpha;
  int toX, toY, toAlpha;
  Box area;
};

// The background picture, aligned to the window's right edge and cut to the
// banner plus 10 rows: source (sourceX, 0, width, height) drawn unscaled at
// (destX, 0). A window wider than the picture also gets a fade over the
// picture's left 150 columns; the bottom fade is always there.
struct BackgroundPlacement {
  int destX, sourceX, width, height;
  bool hasLeftFade;
  Fade leftFade;
  Fade bottomFade;
};
BackgroundPlacement PlaceBackground(int windowWidth, int pictureWidth, int pictureHeight,
                                    int bannerHeight);

// One tile copy from the sprite sheet: destination in the window, source cell.
struct TileCopy {
  Box dest, source;
};
// The border's four corners and four edges, stretched from the frame cell.
std::array<TileCopy, 8> BorderTiles(int width, int height);

constexpr int kBannerGlossHeight = 90;

inline Box BannerGlossBox(int width) { return {0, 0, width, kBannerGlossHeight}; }
inline Box StatusStripBox(int width, int height, int statusHeight) {
  return {2, height - statusHeight - 3, width - 4, statusHeight};
}
inline Box SizeGripBox(int width, int height) { return {width - 14, height - 14, 12, 12}; }

// The client panel: its face fill and its one-pixel outline.
struct ClientPanel {
  Box fill, outline;
};
ClientPanel PlaceClientPanel(int width, int height, int bannerHeight, int statusHeight);

// Where a tab's page window goes: inside the panel's outline.
Box PageWindowBox(int width, int height, int bannerHeight, int statusHeight);

// The two 3-pixel columns beside the panel that activation may overdraw.
std::array<Box, 2> SideBorderBoxes(int width, int height, int bannerHeight, int statusHeight);

// Caption buttons from the right edge: the first at W - 45, each next one 27
// further left; Maximize shares its place with Restore, which follows it.
void LayoutCaptionButtons(SkinWindow& record, int width);
// The status item along the bottom; 10 pixels shorter on a resizable window.
void LayoutStatusItem(SkinWindow& record, int width, int height, int statusHeight, bool sizeBox);

// Tabs stand in the banner from x 5, 62 apart, in a 52-pixel band from y 27.
constexpr int kTabFirstX = 5;
constexpr int kTabStep = 62;
constexpr int kTabY = 27;
constexpr int kTabWidth = 60;
constexpr int kTabHeight = 52;
// Places the visible tabs side by side again; the result is the next free x.
int LayoutTabItems(SkinWindow& record);

// The sprite sheet row of a caption button as it looks now: pressed wins over hot.
inline sheet::ButtonRow CaptionButtonRow(bool hot, bool pressed) {
  return pressed ? sheet::ButtonRow::Pressed : hot ? sheet::ButtonRow::Hot : sheet::ButtonRow::Normal;
}
// The x of a tab's glow cell (120 pressed or selected, 60 hot), -1 for none.
int TabGlowCellX(const SkinItem& item);
