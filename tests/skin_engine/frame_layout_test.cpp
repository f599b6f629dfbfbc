/*
 * Checks where the parts of a skinned frame go for a given window size: the background picture
 * with its fades, the border tiles, the client panel, the status strip and the items. The
 * placement functions return boxes, while the layout functions change the items of a SkinWindow,
 * which WindowWith builds without a real window. Most cases share a 666 x 586 window with a banner
 * of 80 and a strip of 25, so the numbers of different tests can be set against each other.
 */
#include <gtest/gtest.h>

#include "skin/engine/frame_layout.h"

namespace {

// The picture starts at 666 - 466 = 200 and reaches 10 rows below the banner, 80 + 10 = 90. The
// left fade covers its first 150 columns, the bottom fade those 10 extra rows.
TEST(BackgroundPlacement, WiderWindowAlignsThePictureRightAndFadesItsLeftEdge) {
  // 666 wide, picture 466 x 300, banner 80
  const BackgroundPlacement p = PlaceBackground(666, 466, 300, 80);
  EXPECT_EQ(p.destX, 200);
  EXPECT_EQ(p.sourceX, 0);
  EXPECT_EQ(p.width, 466);
  EXPECT_EQ(p.height, 90);
  ASSERT_TRUE(p.hasLeftFade);
  EXPECT_EQ(p.leftFade.fromX, 200);
  EXPECT_EQ(p.leftFade.fromAlpha, 255);
  EXPECT_EQ(p.leftFade.toX, 350);
  EXPECT_EQ(p.leftFade.toAlpha, 0);
  EXPECT_EQ(p.leftFade.area, (Box{200, 0, 150, 90}));
  EXPECT_EQ(p.bottomFade.fromY, 80);
  EXPECT_EQ(p.bottomFade.fromAlpha, 0);
  EXPECT_EQ(p.bottomFade.toY, 90);
  EXPECT_EQ(p.bottomFade.toAlpha, 255);
  EXPECT_EQ(p.bottomFade.area, (Box{0, 80, 666, 10}));
}

// With a 300 wide window the source starts at 466 - 300 = 166. The height is the smaller of the
// picture's height and banner + 10, so 50 stays 50 and a banner of 26 gives 36.
TEST(BackgroundPlacement, Table) {
  struct Case {
    int window, pw, ph, banner;
    int destX, sourceX, width, height;
    bool leftFade;
  } cases[] = {
      {300, 466, 300, 80, 0, 166, 300, 90, false},  // narrower: the picture's right part from x 0
      {466, 466, 300, 80, 0, 0, 466, 90, false},    // same width: no fade
      {667, 466, 50, 80, 201, 0, 466, 50, true},    // a low picture keeps its own height
      {666, 466, 300, 26, 200, 0, 466, 36, true},   // the smallest banner
  };
  for (const Case& c : cases) {
    const BackgroundPlacement p = PlaceBackground(c.window, c.pw, c.ph, c.banner);
    EXPECT_EQ(p.destX, c.destX) << c.window;
    EXPECT_EQ(p.sourceX, c.sourceX) << c.window;
    EXPECT_EQ(p.width, c.width) << c.window;
    EXPECT_EQ(p.height, c.height) << c.window;
    EXPECT_EQ(p.hasLeftFade, c.leftFade) << c.window;
    // The bottom fade spans the whole window width and sits at the banner's edge, even when the
    // picture is narrower or ends above it.
    EXPECT_EQ(p.bottomFade.area, (Box{0, c.banner, c.window, 10})) << c.window;
  }
}

// The corners are copied at 5 x 5. The edges stretch a 5 x 5 source to 666 - 10 = 656 across or
// 586 - 10 = 576 down, and no tile covers the centre.
TEST(BorderTiles, CornersAndEdgesOfA666By586Window) {
  const auto tiles = BorderTiles(666, 586);
  const TileCopy expected[] = {
      {{0, 0, 5, 5}, {0, 90, 5, 5}},         {{5, 0, 656, 5}, {5, 90, 5, 5}},
      {{661, 0, 5, 5}, {55, 90, 5, 5}},      {{0, 5, 5, 576}, {0, 95, 5, 5}},
      {{661, 5, 5, 576}, {55, 95, 5, 5}},    {{0, 581, 5, 5}, {0, 137, 5, 5}},
      {{5, 581, 656, 5}, {5, 137, 5, 5}},    {{661, 581, 5, 5}, {55, 137, 5, 5}},
  };
  for (size_t i = 0; i < tiles.size(); ++i) {
    EXPECT_EQ(tiles[i].dest, expected[i].dest) << i;
    EXPECT_EQ(tiles[i].source, expected[i].source) << i;
  }
}

TEST(FramePlaces, PanelPageAndSideBorders) {
  const ClientPanel withStatus = PlaceClientPanel(666, 586, 80, 25);
  // The height is 586 - 80 - 25 - 3 = 478. The fill starts one pixel further in and is one smaller
  // each way, which leaves the outline's top and left lines visible.
  EXPECT_EQ(withStatus.outline, (Box{2, 80, 661, 478}));
  EXPECT_EQ(withStatus.fill, (Box{3, 81, 660, 477}));
  EXPECT_EQ(PlaceClientPanel(666, 586, 80, 0).outline.height, 586 - 80 - 3);
  EXPECT_EQ(PageWindowBox(666, 586, 80, 25), (Box{3, 81, 660, 477}));
  const auto sides = SideBorderBoxes(666, 586, 80, 25);
  EXPECT_EQ(sides[0], (Box{0, 80, 3, 481}));
  EXPECT_EQ(sides[1], (Box{663, 80, 3, 481}));
  EXPECT_EQ(StatusStripBox(666, 586, 25), (Box{2, 558, 662, 25}));
  EXPECT_EQ(SizeGripBox(666, 586), (Box{652, 572, 12, 12}));
}

// The items keep the order of the ids, so a test can address a button by its place in the list.
// Close is 40 wide, the others 27.
SkinWindow WindowWith(std::initializer_list<SkinButtonId> buttons) {
  SkinWindow r;
  for (SkinButtonId id : buttons) {
    AppendItem(r, SkinItemKind::CaptionButton, id, 0, 1, id == SkinButtonId::Close ? 40 : 27, 19, L"",
               nullptr);
  }
  return r;
}

// Placement starts 5 pixels from the right edge: Close at 666 - 5 - 40 = 621, the next at 621 - 27
// = 594. Maximize and Restore share one place, so the button after them stands at 567.
TEST(CaptionButtonLayout, FromTheRightEdge) {
  struct Case {
    std::initializer_list<SkinButtonId> buttons;
    std::vector<int> xs;  // for W = 666
  } cases[] = {
      {{SkinButtonId::Close, SkinButtonId::Minimize, SkinButtonId::Help}, {621, 594, 567}},
      {{SkinButtonId::Close, SkinButtonId::Maximize, SkinButtonId::Restore, SkinButtonId::Minimize},
       {621, 594, 594, 567}},
      {{SkinButtonId::Close, SkinButtonId::Maximize, SkinButtonId::Restore, SkinButtonId::Minimize,
        SkinButtonId::MainMenu, SkinButtonId::Help},
       {621, 594, 594, 567, 540, 513}},
  };
  for (const Case& c : cases) {
    SkinWindow r = WindowWith(c.buttons);
    AppendItem(r, SkinItemKind::Text, SkinButtonId{0}, 0, 1, 27, 19, L"", nullptr);  // not moved
    LayoutCaptionButtons(r, 666);
    // The loop runs over the expected positions and not over the items, since the text item at the
    // end has none and must keep x 0.
    for (size_t i = 0; i < c.xs.size(); ++i) {
      EXPECT_EQ(r.items[i].x, c.xs[i]) << i;
      EXPECT_EQ(r.items[i].rect.left, c.xs[i]);
      EXPECT_EQ(r.items[i].rect.right, c.xs[i] + r.items[i].width);
      EXPECT_EQ(r.items[i].y, 1);
    }
    EXPECT_EQ(r.items.back().x, 0);
  }
  SkinWindow close = WindowWith({SkinButtonId::Close});
  LayoutCaptionButtons(close, 666);
  EXPECT_EQ(close.items[0].rect.right, 666 - 5);
}

TEST(StatusItemLayout, AlongTheBottomShorterWhenResizable) {
  SkinWindow r = WindowWith({SkinButtonId::Close});
  r.statusIndex = AppendItem(r, SkinItemKind::Text, SkinButtonId{0}, 0, 1, 27, 19, L"", nullptr);
  LayoutStatusItem(r, 666, 586, 25, false);
  // A reference into the item list, so it shows the result of each later layout call. It stays
  // valid only because nothing is appended after this point.
  const SkinItem& s = r.items[1];
  EXPECT_EQ(s.x, 5);
  EXPECT_EQ(s.y, 558);
  EXPECT_EQ(s.width, 656);
  EXPECT_EQ(s.height, 25);
  EXPECT_EQ(s.rect.bottom, 583);
  LayoutStatusItem(r, 666, 586, 25, true);
  // Ten pixels less than before: the text now ends at 5 + 646 = 651, just left of the size grip,
  // which starts at 652 in a window of this size.
  EXPECT_EQ(s.width, 646);
  r.statusIndex = 3;  // no such item: nothing moves
  LayoutStatusItem(r, 500, 400, 25, false);
  EXPECT_EQ(s.width, 646);
}

// Tabs are 60 wide with a gap of 2. The hidden one takes no room and keeps its starting x of 999,
// so the third tab follows at 5 + 62 = 67 and the returned end is 129.
TEST(TabLayout, VisibleTabsStandSideBySideFrom5) {
  SkinWindow r = WindowWith({SkinButtonId::Close});
  for (int i = 0; i < 3; ++i) {
    AppendItem(r, SkinItemKind::Tab, SkinButtonId{0}, 999, kTabY, kTabWidth, kTabHeight, L"", nullptr);
  }
  r.items[2].visible = 0;
  EXPECT_EQ(LayoutTabItems(r), 5 + 2 * 62);
  EXPECT_EQ(r.items[1].x, 5);
  EXPECT_EQ(r.items[2].x, 999);
  EXPECT_EQ(r.items[3].x, 67);
  EXPECT_EQ(r.items[3].rect.right, 127);
  EXPECT_EQ(r.items[0].x, 0);  // caption buttons are not tabs
}

TEST(ItemCells, CaptionButtonRows) {
  EXPECT_EQ(CaptionButtonRow(false, false), sheet::ButtonRow::Normal);
  EXPECT_EQ(CaptionButtonRow(true, false), sheet::ButtonRow::Hot);
  EXPECT_EQ(CaptionButtonRow(true, true), sheet::ButtonRow::Pressed);  // pressed wins over hot
  EXPECT_EQ(CaptionButtonRow(false, true), sheet::ButtonRow::Pressed);
}

// No glow is -1. A hot tab uses 60, and selected or pressed uses 120, also when the tab is still
// hot.
TEST(ItemCells, TabGlow) {
  SkinItem tab;
  EXPECT_EQ(TabGlowCellX(tab), -1);
  tab.hot = 1;
  EXPECT_EQ(TabGlowCellX(tab), 60);
  tab.selected = 1;
  EXPECT_EQ(TabGlowCellX(tab), 120);
  tab = SkinItem();
  tab.pressed = 1;
  EXPECT_EQ(TabGlowCellX(tab), 120);
}

}  // namespace
