// The emulated phone's screen pictures: the test picture of four coloured
// quadrants and a PNG encoder for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace phone {

struct RgbPicture {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<uint8_t> rgb;  // rows top to bottom, 3 bytes a pixel
};

// The quadrants' colours (0xRRGGBB), split at width / 2 and height / 2.
constexpr uint32_t kTopLeftColour = 0xFF0000;      // red
constexpr uint32_t kTopRightColour = 0x00FF00;     // green
constexpr uint32_t kBottomLeftColour = 0x0000FF;   // blue
constexpr uint32_t kBottomRightColour = 0xFFFF00;  // yellow

RgbPicture MakeQuadrantScreen(unsigned width, unsigned height);
// An 8-bit RGB PNG file image of the picture.
std::string EncodePng(const RgbPicture& picture);

}  // namespace phone
