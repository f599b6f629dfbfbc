// Colour conversion for GDI+: GDI colours are 0x00BBGGRR (red in the low
// byte), GDI+ colours are 0xAARRGGBB.
#pragma once

#include <cstdint>

// The GDI+ colour of a GDI colour with the given alpha (0-255); the top byte of
// the GDI colour is ignored.
uint32_t ToArgb(uint32_t color, uint32_t alpha);
