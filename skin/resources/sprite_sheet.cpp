#include "skin/resources/sprite_sheet.h"

#include "data/builtin_data.h"

std::vector<unsigned char> BuildSpriteSheetBytes() {
  const BuiltinFile file = builtin::SpriteSheet();
  if (!file.data || file.size == 0) return {};
  return std::vector<unsigned char>(file.data, file.data + file.size);
}

SheetCell CaptionButtonCell(int id, sheet::ButtonRow row) {
  // columns from the left: Help (7), id 6, MainMenu (5), Minimize (4),
  // Maximize (3), Restore (2), each 27 wide, then Close (1), 40 wide
  const int y = static_cast<int>(row);
  if (id == 1) return {162, y, 40, sheet::kButtonHeight};
  if (id < 2 || id > 7) id = 7;
  return {(7 - id) * 27, y, 27, sheet::kButtonHeight};
}
