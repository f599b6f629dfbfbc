/*
 * Turns the window, banner and status sizes into the rectangles the frame is drawn and arranged
 * by. No state is kept here: some functions return boxes or tile lists, while the layout ones
 * write new positions into the record's items, whose kind and order decide where they land.
 */
#include "skin/engine/frame_layout.h"

#include <algorithm>

namespace {
constexpr int kLeftFadeWidth = 150;
constexpr int kBottomFadeHeight = 10;
constexpr int kBorder = 5;
constexpr int kFrameCellRight = 55;   // x of the frame cell's right-hand tiles
constexpr int kFrameCellBottom = 137; // y of the frame cell's bottom tiles
constexpr int kFrameCellTop = 90;
constexpr int kFirstCaptionButtonFromRight = 45;
constexpr int kCaptionButtonStep = 27;
}  // namespace

BackgroundPlacement PlaceBackground(int windowWidth, int pictureWidth, int pictureHeight,
                                    int bannerHeight) {
  BackgroundPlacement p{};
  // The picture keeps its right part: an 800-wide one goes to x 200 in a window 1000 wide, and
  // loses its left 200 columns in one 600 wide.
  if (pictureWidth < windowWidth) {
    p.destX = windowWidth - pictureWidth;
    p.sourceX = 0;
  } else {
    p.destX = 0;
    p.sourceX = pictureWidth - windowWidth;
  }
  p.width = pictureWidth - p.sourceX;
  p.height = std::min(bannerHeight + kBottomFadeHeight, pictureHeight);
  p.hasLeftFade = p.destX > 0;
  p.leftFade = {p.destX, 0, 255, p.destX + kLeftFadeWidth, 0, 0,
                {p.destX, 0, kLeftFadeWidth, bannerHeight + kBottomFadeHeight}};
  p.bottomFade = {0, bannerHeight, 0, 0, bannerHeight + kBottomFadeHeight, 255,
                  {0, bannerHeight, windowWidth, kBottomFadeHeight}};
  return p;
}

std::array<TileCopy, 8> BorderTiles(int w, int h) {
  const int r = w - kBorder, b = h - kBorder;
  const int top = kFrameCellTop, side = kFrameCellTop + kBorder;
  return {{
      {{0, 0, kBorder, kBorder}, {0, top, kBorder, kBorder}},
      {{kBorder, 0, w - 2 * kBorder, kBorder}, {kBorder, top, kBorder, kBorder}},
      {{r, 0, kBorder, kBorder}, {kFrameCellRight, top, kBorder, kBorder}},
      {{0, kBorder, kBorder, h - 2 * kBorder}, {0, side, kBorder, kBorder}},
      {{r, kBorder, kBorder, h - 2 * kBorder}, {kFrameCellRight, side, kBorder, kBorder}},
      {{0, b, kBorder, kBorder}, {0, kFrameCellBottom, kBorder, kBorder}},
      {{kBorder, b, w - 2 * kBorder, kBorder}, {kBorder, kFrameCellBottom, kBorder, kBorder}},
      {{r, b, kBorder, kBorder}, {kFrameCellRight, kFrameCellBottom, kBorder, kBorder}},
  }};
}

ClientPanel PlaceClientPanel(int width, int height, int bannerHeight, int statusHeight) {
  // For 400 x 300 with a banner of 80 and a status of 20, the outline spans x 2 to 397 and y 80 to
  // 277, and the fill lies just inside it at x 3 to 396, y 81 to 276.
  const int pw = width - 5;
  const int ph = height - bannerHeight - statusHeight - 3;
  return {{3, bannerHeight + 1, pw - 1, ph - 1}, {2, bannerHeight, pw, ph}};
}

// Works out to the same box as the panel's fill, so the two formulas have to change together.
Box PageWindowBox(int width, int height, int bannerHeight, int statusHeight) {
  return {3, bannerHeight + 1, width - 6, height - (bannerHeight + 1) - statusHeight - 3};
}

std::array<Box, 2> SideBorderBoxes(int width, int height, int bannerHeight, int statusHeight) {
  const int h = height - bannerHeight - statusHeight;
  return {{{0, bannerHeight, 3, h}, {width - 3, bannerHeight, 3, h}}};
}

void LayoutCaptionButtons(SkinWindow& record, int width) {
  int cursor = width - kFirstCaptionButtonFromRight;
  for (SkinItem& item : record.items) {
    if (item.kind != SkinItemKind::CaptionButton) continue;
    SetItemBox(item, cursor, item.y, item.width, item.height);
    // A width of 400 gives 355, 328, 301; Maximize leaves the cursor alone, so the caption button
    // after it in the list lands on the same x.
    if (item.id != SkinButtonId::Maximize) cursor -= kCaptionButtonStep;
  }
}

void LayoutStatusItem(SkinWindow& record, int width, int height, int statusHeight, bool sizeBox) {
  SkinItem* status = ItemAt(record, record.statusIndex);
  if (!status) return;
  const int itemWidth = sizeBox ? width - 20 : width - 10;
  SetItemBox(*status, 5, height - statusHeight - 3, itemWidth, statusHeight);
}

int LayoutTabItems(SkinWindow& record) {
  int next = kTabFirstX;
  for (SkinItem& item : record.items) {
    // A hidden tab takes no room and keeps its old box: with two visible tabs at 5 and 67 the
    // result is 129.
    if (item.kind != SkinItemKind::Tab || item.visible != 1) continue;
    SetItemBox(item, next, item.y, item.width, item.height);
    next += kTabStep;
  }
  return next;
}

int TabGlowCellX(const SkinItem& item) {
  if (item.pressed || item.selected) return 120;
  if (item.hot) return 60;
  return -1;
}
