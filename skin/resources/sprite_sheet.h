// The built-in sprite sheet: a 205 x 260 RGBA PNG from which every fixed
// picture of the skinned frame is cut, and the rectangles of its cells.
#pragma once

#include <vector>

// The sheet's PNG bytes, joined into one block (empty when the program was
// built without the picture).
std::vector<unsigned char> BuildSpriteSheetBytes();

struct SheetCell {
  int x, y, width, height;
};

namespace sheet {
constexpr int kWidth = 205;
constexpr int kHeight = 260;

constexpr SheetCell kBannerGloss{0, 0, 150, 90};
constexpr SheetCell kStatusStrip{180, 0, 20, 26};
constexpr SheetCell kSizeGrip{180, 26, 12, 12};
constexpr SheetCell kFrame{0, 90, 60, 52};  // 5 x 5 corner and edge tiles at x 0, 5, 55 and y 90, 95, 137
constexpr SheetCell kTabHotGlow{60, 90, 60, 52};
constexpr SheetCell kTabPressedGlow{120, 90, 60, 52};
constexpr SheetCell kLogo{0, 205, 172, 50};

// The rows of caption button faces, one per state.
enum class ButtonRow { Normal = 145, Hot = 165, Pressed = 185 };
constexpr int kButtonHeight = 19;
}  // namespace sheet

// The cell of caption button `id` (1 Close ... 7 Help) in the given state; an
// id outside 1-7 uses the first column.
SheetCell CaptionButtonCell(int id, sheet::ButtonRow row);
