#include "skin/resources/argb_color.h"

uint32_t ToArgb(uint32_t color, uint32_t alpha) {
  const uint32_t red = color & 0xFF;
  const uint32_t green = (color >> 8) & 0xFF;
  const uint32_t blue = (color >> 16) & 0xFF;
  return (alpha << 24) | (red << 16) | (green << 8) | blue;
}
