// Sprite sheet cells drawn by GDI's AlphaBlend from a premultiplied copy of
// the sheet: the same nearest-neighbour sampling and source-over blending as
// GDI+ gives them, at a fraction of its cost for the long stretched cells.
#pragma once

#include <windows.h>

// Draws sheet cell (sx, sy, sw, sh) stretched into (x, y, width, height) of
// `dc`; nothing when there is no sprite sheet.
void BlendSheetCell(HDC dc, int x, int y, int width, int height, int sx, int sy, int sw, int sh);
